#pragma once

#include <exception>
#include <string>

#include "fnatlas/base/ReportError.h"

namespace fnatlas::detail {

/// Runs the work of a Clang callback; an exception it throws becomes fatal error INTERNAL_ERROR naming the
/// callback, so that none travels on into Clang's frames (LLVM is built without exceptions).
template <class Work>
void runWithoutExceptions(const char* callbackName, Work&& work) noexcept {
  try {
    work();
  } catch (const std::exception& error) {
    reportError(INTERNAL_ERROR, "", std::string(callbackName) + ": " + error.what());
  } catch (...) {
    reportError(INTERNAL_ERROR, "", std::string(callbackName) + ": unknown exception");
  }
}

}  // namespace fnatlas::detail
