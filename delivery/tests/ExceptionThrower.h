#pragma once

#include <cstddef>

namespace delivery::testing {

/// Raises the exception of row `index` of `kExceptionCases` inside the exception_thrower library.
[[gnu::visibility("default")]] void raiseCase(std::size_t index);

}  // namespace delivery::testing
