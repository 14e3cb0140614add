#pragma once

#include <array>
#include <iosfwd>
#include <string>
#include <string_view>

#include "ident/krotag/Krotag.h"

namespace krotag {

/// The 30-character text form and a terminating NUL: "qv", word 1 and then word 0 as 13 base32 digits each
/// (RFC 4648 alphabet, most significant first), "id".
std::array<char, 31> encode31(const Krotag& id);

/// The 30-character text form.
std::string toString(const Krotag& id);

/// The 30-character text form, each character widened to UTF-16.
std::u16string toUString(const Krotag& id);

/// Parses positions 0-29 of `text`; wrong markers give nil, a character outside the alphabet gives an
/// identifier that is not valid.
Krotag createKrotagFromString(const std::array<char, 31>& text);

/// Parses the first 30 characters of `text`; a shorter view gives nil, otherwise as `createKrotagFromString`.
Krotag createKrotagFromStringView(std::string_view text);

/// Writes the text form with ANSI colours for its parts, ending with a reset.
std::ostream& operator<<(std::ostream& out, const Krotag& id);

}  // namespace krotag
