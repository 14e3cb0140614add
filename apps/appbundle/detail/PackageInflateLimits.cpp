#include "apps/appbundle/detail/PackageInflateLimits.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace CalderWyn::addons::apps::detail {

opc::zippackage::InflateLimits packageInflateLimits() {
  opc::zippackage::InflateLimits limits;
  if (const char* setting = std::getenv(kPackageSizeSetting)) {
    const std::string_view text(setting);
    std::uint64_t bytes = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), bytes);
    // The whole text must be a number: "1048576" sets both limits, while "12MB" stops at the M and
    // keeps the defaults, as do an empty, negative or overflowing value.
    if (!text.empty() && error == std::errc() && end == text.data() + text.size()) {
      limits.maxItemBytes = bytes;
      limits.maxTotalBytes = bytes;
    }
  }
  return limits;
}

}  // namespace CalderWyn::addons::apps::detail
