/*
 * Replaces a file in one step by filling a uniquely named temporary file in the same folder and
 * renaming it over the target. On failure the temporary file is removed.
 */
#include "qv_libtooling/detail/AtomicFileWrite.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace qv_libtooling::detail {

bool writeFileAtomically(const std::string& path, std::string_view text) {
  std::string temporary = path + ".tmpXXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) {
    return false;
  }
  bool written = true;
  // One write may take only part of the text, so the loop goes on with the remainder.
  for (std::string_view rest = text; !rest.empty() && written;) {
    const ssize_t count = ::write(fd, rest.data(), rest.size());
    if (count < 0) {
      written = false;
    } else {
      rest.remove_prefix(static_cast<std::size_t>(count));
    }
  }
  // mkstemp creates the file 0600; generated files get the usual permissions.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  // The call stands before "&& written" so that it runs even after a failed write.
  written = ::fchmod(fd, 0666 & ~mask) == 0 && written;
  written = ::close(fd) == 0 && written;
  if (written && std::rename(temporary.c_str(), path.c_str()) == 0) {
    return true;
  }
  std::remove(temporary.c_str());
  return false;
}

}  // namespace qv_libtooling::detail
