/*
 * Pairs two strings about one function in a plain aggregate that owns both.
 */
#pragma once

#include <string>

namespace CalderWyn::builtin::fnatlas {
struct FuncRuntimeInfo {
  std::string cppImpl;
  std::string korvenName;
};
}  // namespace CalderWyn::builtin::fnatlas
