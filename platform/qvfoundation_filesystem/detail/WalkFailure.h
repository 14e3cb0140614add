#pragma once

#include <string>
#include <system_error>

namespace fl::filesystem::detail {

/// Throws the failure of a folder listing at `path`: `AccessDenied` when permission was refused,
/// else `FsysExceptionBase`.
[[noreturn]] void failWalk(const std::u16string& path, const std::error_code& error);

}  // namespace fl::filesystem::detail
