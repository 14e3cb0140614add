/*
 * Loops over pread until the buffer is full or the file ends, without moving the descriptor's own
 * file position.
 */
#include "support/detail/ReadAllAt.h"

#include <unistd.h>

#include <cerrno>

namespace support::detail {

ssize_t readAllAt(int fd, void* buffer, std::size_t size, off_t offset) {
  auto* bytes = static_cast<char*>(buffer);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t count = ::pread(fd, bytes + done, size - done, offset + static_cast<off_t>(done));
    if (count < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    // At the end of the file pread keeps returning 0, so without this the loop would not finish.
    if (count == 0) break;
    done += static_cast<std::size_t>(count);
  }
  return static_cast<ssize_t>(done);
}

}  // namespace support::detail
