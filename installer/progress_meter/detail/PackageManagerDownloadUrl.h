#pragma once

#include <string>

namespace install::progress_meter::detail {

/// Environment variable naming the package-manager download endpoint (scheme and host of the download service).
inline constexpr char kKpmDownloadEndpointSetting[] = "KORVEN_KPM_DOWNLOAD_ENDPOINT";

/// The endpoint used when the setting is unset or empty.
inline constexpr char16_t kDefaultKpmDownloadEndpoint[] = u"https://downloads.calderwyn.com";

/// The placeholder of the URL template that stands for the platform code.
inline constexpr char16_t kPlatformPlaceholder[] = u"ARCH";

/// The download URL template of `endpoint`: the endpoint followed by "/kpm/ARCH/kpm".
std::u16string makeKpmDownloadUrlTemplate(const std::u16string& endpoint);

/// The URL template made when the library was loaded, from the setting or the default endpoint.
const std::u16string& kpmDownloadUrlTemplate();

/// The download URL of `platform`: every "ARCH" of `urlTemplate` replaced by the platform code.
std::string makeKpmDownloadUrl(const std::u16string& urlTemplate, const std::u16string& platform);

/// Where the executable of `platform` is stored: `folder`/kpm/`platform`/kpm, with ".exe" for "win64".
std::u16string makeKpmTargetPath(const std::u16string& folder, const std::u16string& platform);

/// Throws `std::invalid_argument` unless `platform` is a plain platform code (ASCII letters, digits, '_' and '-'),
/// so that it cannot change the URL's or the stored file's place.
void checkPlatformCode(const std::u16string& platform);

}  // namespace install::progress_meter::detail
