/*
 * Makes a name resolve from the global scope, without doubling an existing prefix.
 */
#include "fnatlas/types/GlobalScopePrefix.h"

namespace fnatlas {

std::string addGlobalScopePrefix(std::string name) {
  if (name.starts_with("::")) {
    return name;
  }
  return "::" + name;
}

}  // namespace fnatlas
