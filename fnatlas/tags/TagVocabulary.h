#pragma once

#include <set>
#include <string>

namespace fnatlas {

/// The 19 built-in dominant class names that qvDominantClass accepts besides the module's KORVEN classes, ":all:"
/// included; built on first use.
const std::set<std::string>& DominantClassNames();

/// The values a boolean tag argument may take, "true" and "false"; a new set each call, for a validator to take over.
std::set<std::string> BooleanTagValues();

}  // namespace fnatlas
