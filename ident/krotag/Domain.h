#pragma once

#include "ident/krotag/krotag_export.h"

#include <cstdint>
#include <iosfwd>
#include <string_view>

namespace krotag {

/// Domain code carried in the low 12 bits of an identifier; each known code is named after its display name.
enum class Domain : std::uint16_t {
  Invalid = 0,
  Workbay = 96,
  Tabulon = 119,
  Generic = 198,
  KORVEN = 395,
  Proofline = 498,
  Requirements = 560,
  Physmesh = 578,
  Chartwise = 581,
  Blockwave = 587,
  Trialkit = 755,
};

/// Display name of a domain code, "Invalid" for every code that is not known.
KROTAG_EXPORT std::string_view name(Domain domain);

/// Whether the code is one of the ten known domains.
KROTAG_EXPORT bool isKnown(Domain domain);

/// Writes the display name of the domain.
KROTAG_EXPORT std::ostream& operator<<(std::ostream& out, Domain domain);

}  // namespace krotag
