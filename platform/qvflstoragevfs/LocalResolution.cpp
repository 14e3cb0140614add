/*
 * Turns "file" identifiers into local paths, asks the file system for their type, and translates
 * system errors into the numbers that Exception carries together with the location.
 */
#include "qvflstoragevfs/LocalResolution.h"

#include "qvflstoragevfs/Exception.h"
#include "qvi18n/i18n.h"

namespace foundation::storage::vfs {

std::filesystem::path localPath(const AbsoluteIRI& location) {
  static constexpr std::u16string_view kLocalPrefix = u"file:///";
  const std::u16string& text = location.toString();
  if (!text.starts_with(kLocalPrefix)) {
    throw Exception(INVALID_LOCATION, location);
  }
  // Keep the path's leading "/".
  return std::filesystem::path(fl::i18n::to_string(text.substr(kLocalPrefix.size() - 1)));
}

int vfsErrorCode(const std::error_code& error) {
  if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted) {
    return PERMISSION_DENIED;
  }
  if (error == std::errc::read_only_file_system) {
    return READ_ONLY_PROVIDER;
  }
  if (error == std::errc::file_too_large) {
    return FILE_TOO_LARGE;
  }
  if (error == std::errc::device_or_resource_busy || error == std::errc::text_file_busy) {
    return RESOURCE_IN_USE;
  }
  if (error == std::errc::no_space_on_device) {
    return NO_SPACE_LEFT;
  }
  // Catches every error without a mapping above, so callers get a number for those as well.
  return IO_ERROR;
}

std::filesystem::file_type localFileType(const AbsoluteIRI& location) {
  const std::filesystem::path path = localPath(location);
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  // A missing path can set `error` too, but it is an ordinary answer here. Only other failures
  // throw, so a path leading through a regular file still yields not_found.
  if (error && status.type() != std::filesystem::file_type::not_found) {
    throw Exception(vfsErrorCode(error), location);
  }
  return status.type();
}

}  // namespace foundation::storage::vfs
