#pragma once

#include <cstdint>

namespace fnatlas {

/// Scan statistics of one source file.
struct PerformanceData {
  /// Milliseconds the scan of the file took.
  std::int64_t duration = 0;
  /// True when the file registered at least one builtin.
  bool foundBuiltins = false;
};

}  // namespace fnatlas
