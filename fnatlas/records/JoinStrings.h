#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fnatlas {

/// The elements in order with `separator` between neighbours; an empty list gives the empty text.
std::string joinStrings(const std::vector<std::string>& parts, std::string_view separator);

}  // namespace fnatlas
