#pragma once

#include <set>
#include <string>

namespace fnatlas {

/// The 19 dominant class names the system accepts, ":all:" included.
extern const std::set<std::string> DominantClassNames;

/// The values a boolean tag argument may take: "true" and "false".
extern const std::set<std::string> BooleanTagValues;

}  // namespace fnatlas
