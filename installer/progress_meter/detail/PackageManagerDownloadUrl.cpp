/*
 * Builds the download URL and the local target path for a platform code. The URL template is made
 * once at load, and each URL comes from substituting the platform in a template. Both builders
 * take the platform text as given, so the check in checkPlatformCode is a separate call that
 * belongs before them.
 */
#include "installer/progress_meter/detail/PackageManagerDownloadUrl.h"

#include <algorithm>
#include <regex>
#include <stdexcept>

#include "qvi18n/i18n.h"

namespace install::progress_meter::detail {
namespace {

std::u16string endpointSetting() {
  const std::u16string endpoint = fl::i18n::getenv(kKpmDownloadEndpointSetting);
  return endpoint.empty() ? std::u16string(kDefaultKpmDownloadEndpoint) : endpoint;
}

// Set during static initialization, so changing the environment variable later has no effect on
// this process.
const std::u16string g_urlTemplate = makeKpmDownloadUrlTemplate(endpointSetting());

bool isPlatformCodeCharacter(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u'-';
}

}  // namespace

std::u16string makeKpmDownloadUrlTemplate(const std::u16string& endpoint) { return endpoint + u"/kpm/ARCH/kpm"; }

const std::u16string& kpmDownloadUrlTemplate() { return g_urlTemplate; }

std::string makeKpmDownloadUrl(const std::u16string& urlTemplate, const std::u16string& platform) {
  const std::string platformCode = fl::i18n::ustring_to_utf8(platform);
  const std::regex placeholder(fl::i18n::ustring_to_utf8(kPlatformPlaceholder), std::regex::ECMAScript);
  // In the replacement text "$" would start a format sequence; a code that passed
  // checkPlatformCode contains none.
  return std::regex_replace(fl::i18n::ustring_to_utf8(urlTemplate), placeholder, platformCode);
}

std::u16string makeKpmTargetPath(const std::u16string& folder, const std::u16string& platform) {
  std::u16string target = folder + u"/kpm/" + platform + u"/kpm";
  if (platform == u"win64") {
    target += u".exe";
  }
  return target;
}

void checkPlatformCode(const std::u16string& platform) {
  // Emptiness needs its own test because all_of is true for an empty range.
  if (platform.empty() || !std::all_of(platform.begin(), platform.end(), isPlatformCodeCharacter)) {
    throw std::invalid_argument("install::progress_meter::ProgressMeter: '" + fl::i18n::ustring_to_utf8(platform) +
                                "' is not a platform code");
  }
}

}  // namespace install::progress_meter::detail
