#include "support/BoundedFileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace support {

BoundedRead readFileBounded(const std::filesystem::path& path, std::uint64_t maxBytes, AcceptedFiles accepted) {
  BoundedRead result;
  const bool regularOnly = accepted == AcceptedFiles::RegularOnly;
  // O_NONBLOCK keeps open() of a FIFO without a writer from waiting; the kind check below then refuses it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | (regularOnly ? O_NONBLOCK : 0));
  if (fd < 0) {
    result.failure = ReadFailure::CannotOpen;
    return result;
  }
  struct stat status{};
  if (::fstat(fd, &status) != 0) {
    result.failure = ReadFailure::ReadError;
  } else if (S_ISDIR(status.st_mode)) {
    result.failure = ReadFailure::IsFolder;
  } else if (regularOnly && !S_ISREG(status.st_mode)) {
    result.failure = ReadFailure::NotRegularFile;
  } else if (S_ISREG(status.st_mode) && static_cast<std::uint64_t>(status.st_size) > maxBytes) {
    result.failure = ReadFailure::TooLarge;
  } else {
    if (S_ISREG(status.st_mode)) {
      result.content.reserve(static_cast<std::size_t>(status.st_size));
    }
    char chunk[64 * 1024];
    for (;;) {
      const std::uint64_t room = maxBytes - result.content.size();
      // One byte past the bound tells a file that is too large from one that ends exactly there.
      const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(sizeof chunk, room + 1));
      const ssize_t count = ::read(fd, chunk, wanted);
      if (count < 0) {
        if (errno == EINTR) continue;
        result.failure = errno == EISDIR ? ReadFailure::IsFolder : ReadFailure::ReadError;
        break;
      }
      if (count == 0) break;
      if (static_cast<std::uint64_t>(count) > room) {
        result.failure = ReadFailure::TooLarge;
        break;
      }
      result.content.append(chunk, static_cast<std::size_t>(count));
    }
  }
  ::close(fd);
  if (!result.ok()) {
    result.content.clear();
    result.content.shrink_to_fit();
  }
  return result;
}

}  // namespace support
