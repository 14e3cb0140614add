/*
 * Creates a uniquely named folder with mkdtemp and reports failure through the caller's error
 * code.
 */
#include "support/TemporaryFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <string>

namespace support {

std::filesystem::path createTemporaryFolder(const std::filesystem::path& parent, std::string_view prefix,
                                            std::error_code& error) {
  std::string pattern = (parent / (std::string(prefix) + "XXXXXX")).string();
  // mkdtemp writes the chosen name into pattern, which is then returned.
  if (::mkdtemp(pattern.data()) == nullptr) {
    error = {errno, std::generic_category()};
    return {};
  }
  error.clear();
  return pattern;
}

}  // namespace support
