/*
 * Follows symbolic links one hop at a time with its own hop limit, so a target that does not exist
 * still comes back as a path.
 */
#include "support/detail/ResolveLinks.h"

#include <cerrno>

namespace support::detail {

std::filesystem::path resolveLinks(const std::filesystem::path& path, std::error_code& error) {
  constexpr int kMaxLinks = 40;
  std::filesystem::path current = path;
  for (int hop = 0; hop <= kMaxLinks; ++hop) {
    const std::filesystem::file_status status = std::filesystem::symlink_status(current, error);
    // A missing file may set the error too, but it is a valid result here.
    if (error && status.type() != std::filesystem::file_type::not_found) {
      return {};
    }
    error.clear();
    if (status.type() != std::filesystem::file_type::symlink) {
      return current;
    }
    const std::filesystem::path link = std::filesystem::read_symlink(current, error);
    if (error) {
      return {};
    }
    // A relative link counts from the folder that holds it: a/b linking to c gives a/c.
    current = link.is_absolute() ? link : current.parent_path() / link;
  }
  error = std::error_code(ELOOP, std::generic_category());
  return {};
}

}  // namespace support::detail
