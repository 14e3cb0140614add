/*
 * Declares a lookup by name; the incomplete IFeature type is enough for the shared_ptr.
 */
#pragma once

#include <memory>

#include "foundation/feature/IFeature.hpp"

namespace foundation::feature::management {
std::shared_ptr<IFeature> getFeature(const char* name);
}  // namespace foundation::feature::management
