#pragma once

#include <string>

namespace fnatlas {

/// The name with a leading "::" added unless it already starts with one.
std::string addGlobalScopePrefix(std::string name);

}  // namespace fnatlas
