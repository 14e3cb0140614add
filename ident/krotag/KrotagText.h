#pragma once

#include "ident/krotag/krotag_export.h"

#include <array>
#include <iosfwd>
#include <string>
#include <string_view>

#include "ident/krotag/Krotag.h"

namespace krotag {

/// The 30-character text form and a terminating NUL: "qv", word 1 and then word 0 as 13 base32 digits each
/// (RFC 4648 alphabet, most significant first), "id".
KROTAG_EXPORT std::array<char, 31> encode31(const Krotag& id);

/// The 30-character text form.
KROTAG_EXPORT std::string toString(const Krotag& id);

/// The 30-character text form, each character widened to UTF-16.
KROTAG_EXPORT std::u16string toUString(const Krotag& id);

/// Parses positions 0-29 of `text`; wrong markers give nil, a character outside the alphabet gives an
/// identifier that is not valid.
KROTAG_EXPORT Krotag createKrotagFromString(const std::array<char, 31>& text);

/// Parses the first 30 characters of `text`; a shorter view gives nil, otherwise as `createKrotagFromString`.
KROTAG_EXPORT Krotag createKrotagFromStringView(std::string_view text);

/// Writes the text form with ANSI colours for its parts, ending with a reset.
KROTAG_EXPORT std::ostream& operator<<(std::ostream& out, const Krotag& id);

}  // namespace krotag
