/*
 * Resolves a "file" identifier and reads its type in a single function, reducing look-up failures
 * to two error numbers.
 */
#include "qvflstoragevfs/detail/LocalFileType.h"

#include <cerrno>
#include <system_error>

#include "qvflstoragevfs/Exception.h"
#include "qvi18n/i18n.h"

namespace foundation::storage::vfs::detail {

std::filesystem::file_type localFileType(const AbsoluteIRI& location) {
  static constexpr std::u16string_view kLocalPrefix = u"file:///";
  const std::u16string& text = location.toString();
  if (!text.starts_with(kLocalPrefix)) {
    throw Exception(INVALID_LOCATION, location);
  }
  // Keep the path's leading "/".
  const std::filesystem::path path(fl::i18n::to_string(text.substr(kLocalPrefix.size() - 1)));
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  // not_found is returned as a result even when `error` is set, so callers can treat absence as a
  // plain "no".
  if (error && status.type() != std::filesystem::file_type::not_found) {
    // Anything but a refused permission becomes IO_ERROR, for example a loop of symbolic links.
    throw Exception(error == std::errc::permission_denied ? PERMISSION_DENIED : IO_ERROR, location);
  }
  return status.type();
}

}  // namespace foundation::storage::vfs::detail
