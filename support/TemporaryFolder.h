#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

namespace support {

/// Creates a new folder `<parent>/<prefix>XXXXXX` with mode 0700 (mkdtemp): a name that exists is never reused.
/// Returns the folder, or an empty path with `error` set.
std::filesystem::path createTemporaryFolder(const std::filesystem::path& parent, std::string_view prefix,
                                            std::error_code& error);

}  // namespace support
