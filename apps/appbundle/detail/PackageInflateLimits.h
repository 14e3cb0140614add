#pragma once

#include "qvopczippackage/ZipPhysicalPackage.h"

namespace CalderWyn::addons::apps::detail {

/// The setting that bounds, in bytes, what an app package may inflate to: each part and all parts together.
inline constexpr const char* kPackageSizeSetting = "KORVEN_APP_PACKAGE_MAX_BYTES";

/// The inflate limits of app packages: the setting's decimal byte count, 1 GiB when it is unset or not a decimal
/// number; compression ratios above 100 are refused for parts over 1 MiB and for all parts together over 1 MiB.
/// Read on every call.
opc::zippackage::InflateLimits packageInflateLimits();

}  // namespace CalderWyn::addons::apps::detail
