#pragma once

#include "qvinstall_component_refiner/qvinstall_component_refiner_export.h"

#include <array>

namespace install::component_refiner {

/// Which optional features a selection includes: one flag per feature number of the refiner; a plain
/// 32-byte record copied as is.
struct QVINSTALL_COMPONENT_REFINER_EXPORT OptionalFeatureFlags {
  std::array<bool, 32> enabled{};

  friend bool operator==(const OptionalFeatureFlags&, const OptionalFeatureFlags&) = default;
};

}  // namespace install::component_refiner
