/*
 * Opens a file once and then serves reads at given offsets through the kept descriptor, which the
 * destructor closes.
 */
#include "support/RandomAccessFile.h"

#include <unistd.h>

#include <cerrno>

#include "support/detail/OpenForReading.h"
#include "support/detail/ReadAllAt.h"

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
  // After a failed opening each read fails here, with the error derived again from the stored
  // failure.
  if (fd_ < 0) {
    error_ = detail::errorCodeOf(failure_);
    return std::nullopt;
  }
  const ssize_t count = detail::readAllAt(fd_, buffer, size, static_cast<off_t>(offset));
  if (count < 0) {
    // Only the error changes: failure_ keeps describing the opening, so ok() stays true after a
    // failed read.
    error_ = {errno, std::generic_category()};
    return std::nullopt;
  }
  return static_cast<std::size_t>(count);
}

}  // namespace support
