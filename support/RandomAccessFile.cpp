#include "support/RandomAccessFile.h"

#include <unistd.h>

#include <cerrno>

#include "support/detail/OpenForReading.h"

namespace support {

RandomAccessFile::RandomAccessFile(const std::filesystem::path& path) {
  const detail::OpenedForReading opened = detail::openForReading(path, AcceptedFiles::RegularOnly);
  fd_ = opened.fd;
  size_ = static_cast<std::uint64_t>(opened.status.st_size);
  failure_ = opened.failure;
  error_ = opened.error;
}

RandomAccessFile::~RandomAccessFile() {
  if (fd_ >= 0) {
    ::close(fd_);
  }
}

std::optional<std::size_t> RandomAccessFile::readAt(std::uint64_t offset, void* buffer, std::size_t size) {
  if (fd_ < 0) {
    error_ = detail::errorCodeOf(failure_);
    return std::nullopt;
  }
  auto* bytes = static_cast<char*>(buffer);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t count = ::pread(fd_, bytes + done, size - done, static_cast<off_t>(offset + done));
    if (count < 0) {
      if (errno == EINTR) continue;
      error_ = {errno, std::generic_category()};
      return std::nullopt;
    }
    if (count == 0) {
      break;
    }
    done += static_cast<std::size_t>(count);
  }
  return done;
}

}  // namespace support
