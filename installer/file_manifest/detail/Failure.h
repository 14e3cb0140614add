#pragma once

#include <string>

#include "installer/file_manifest/FileManifest.h"
#include "qvfoundation_log/diagnostic_logger.h"

namespace install::file_manifest::detail {

/// Severity of the library's diagnostic log records.
inline constexpr unsigned kLogSeverity = 512;

/// The library's logger on the channel "install::file_manifest", created when the library is loaded.
const foundation::log::basic_diagnostic_logger<char>& logger();

/// Logs "<primary> due to: <description>" and throws `Exception` with these two texts.
template <class Exception>
[[noreturn]] void logAndThrow(const char* primary, const std::string& description) {
  logger().log(kLogSeverity, primary, " due to: ", description);
  throw Exception("", primary, description, "");
}

}  // namespace install::file_manifest::detail
