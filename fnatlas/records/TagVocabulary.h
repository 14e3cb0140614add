#pragma once

#include <set>
#include <string>

namespace fnatlas {

/// The 19 dominant class names the system accepts, ":all:" included; built on first use.
const std::set<std::string>& DominantClassNames();

/// The values a boolean tag argument may take, "true" and "false"; built on first use.
const std::set<std::string>& BooleanTagValues();

}  // namespace fnatlas
