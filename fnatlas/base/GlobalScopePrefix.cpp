/*
 * Prefixes a name once: "a::b" becomes "::a::b", and "" becomes "::".
 */
#include "fnatlas/base/GlobalScopePrefix.h"

namespace fnatlas {

std::string addGlobalScopePrefix(std::string name) {
  if (name.starts_with("::")) {
    return name;
  }
  return "::" + name;
}

}  // namespace fnatlas
