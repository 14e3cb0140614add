#pragma once

#include <cstdint>

namespace install::kpm {

/// Release status asked for by an installer run or found in an installation; the numbering of the file manifest.
enum class ReleaseStatus : std::int32_t { Release = 0, Prerelease = 1, Development = 2 };

}  // namespace install::kpm
