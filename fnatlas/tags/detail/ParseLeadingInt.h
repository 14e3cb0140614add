#pragma once

#include <optional>
#include <string>

namespace fnatlas::detail {

/// The int at the start of `text` as std::stoi reads it (leading blanks, sign, decimal digits; the rest
/// ignored); empty where std::stoi would throw (no number, or out of the int range).
std::optional<int> parseLeadingInt(const std::string& text);

}  // namespace fnatlas::detail
