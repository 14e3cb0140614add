#pragma once

namespace foundation::feature {
class IFeature;
}  // namespace foundation::feature
