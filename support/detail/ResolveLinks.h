#pragma once

#include <filesystem>
#include <system_error>

namespace support::detail {

/// The path that `path` finally names once every symbolic link on its last component is followed (the file itself
/// need not exist: a dangling link names its target). Fails with ELOOP after 40 links.
std::filesystem::path resolveLinks(const std::filesystem::path& path, std::error_code& error);

}  // namespace support::detail
