#pragma once

#include <array>

namespace install::component_refiner {

/// Which optional features a selection includes: one flag per feature number of the refiner; a plain
/// 32-byte record copied as is.
struct OptionalFeatureFlags {
  std::array<bool, 32> enabled{};

  friend bool operator==(const OptionalFeatureFlags&, const OptionalFeatureFlags&) = default;
};

}  // namespace install::component_refiner
