#pragma once

#include <functional>
#include <optional>
#include <string>

namespace fnatlas::testing {

/// How a child process ended and what it wrote to standard error.
struct ChildResult {
  /// The exit status, or -1 when the child was killed by a signal.
  int exitCode = -1;
  std::string standardError;
};

/// Runs `body` in a forked child with FNATLAS_NO_TERMINATE set to `noTerminate` (unset when empty) and
/// returns how it ended; a body that returns ends the child with status 200.
ChildResult runInChild(const std::function<void()>& body, const std::optional<std::string>& noTerminate = std::nullopt);

}  // namespace fnatlas::testing
