#pragma once

#include <string>
#include <string_view>

namespace fnatlas {

/// Escapes a text so that, written between two double quotes in generated C++ source, the literal holds exactly
/// these bytes: quotes, backslashes, control characters and NULs become escape sequences.
std::string escapeCppStringLiteral(std::string_view text);

}  // namespace fnatlas
