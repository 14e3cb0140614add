#pragma once

#include <string>
#include <vector>

namespace qv_libtooling::detail {

/// One make rule "target: dep1 \<newline>  dep2 ...", names escaped for make, ending with a line break.
std::string formatMakeRule(const std::string& target, const std::vector<std::string>& dependencies);

}  // namespace qv_libtooling::detail
