/*
 * Invokes the callback once per listed name, passing a null manager pointer. The names matter only
 * for their count: two names give two calls, an empty list none.
 */
#pragma once

#include <initializer_list>
#include <string>

#include "builtin/fnatlas/IOzkObjectModuleMgr.hpp"

namespace CalderWyn::builtin::fnatlas {
template <typename Call>
void callUpstreamModules(std::initializer_list<std::string> const& upstreamOzkObjects, Call call) {
  for (std::size_t i = 0; i < upstreamOzkObjects.size(); ++i) {
    call(static_cast<IOzkObjectModuleMgr*>(nullptr));
  }
}
}  // namespace CalderWyn::builtin::fnatlas
