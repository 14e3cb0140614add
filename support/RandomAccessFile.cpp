#include "support/RandomAccessFile.h"

#include <unistd.h>

#include <cerrno>

#include "support/detail/OpenForReading.h"

namespace support {

RandomAccessFile::RandomAccessFile(const std::filesystem::path& path) {
  const detail::OpenedForReading opened = detail::openForReading(path, AcceptedFiles::RegularOnly);
  m_fd = opened.fd;
  m_size = static_cast<std::uint64_t>(opened.status.st_size);
  m_failure = opened.failure;
  m_error = opened.error;
}

RandomAccessFile::~RandomAccessFile() {
  if (m_fd >= 0) {
    ::close(m_fd);
  }
}

std::optional<std::size_t> RandomAccessFile::readAt(std::uint64_t offset, void* buffer, std::size_t size) {
  if (m_fd < 0) {
    m_error = detail::errorCodeOf(m_failure);
    return std::nullopt;
  }
  auto* bytes = static_cast<char*>(buffer);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t count = ::pread(m_fd, bytes + done, size - done, static_cast<off_t>(offset + done));
    if (count < 0) {
      if (errno == EINTR) continue;
      m_error = {errno, std::generic_category()};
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
