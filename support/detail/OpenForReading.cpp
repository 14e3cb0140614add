/*
 * Opens a path for reading and checks its kind on the open descriptor, so the check and the
 * descriptor concern the same file even if the path is replaced meanwhile. The result carries
 * either the descriptor or a failure with an error code. errorCodeOf() supplies that code where no
 * system call failed.
 */
#include "support/detail/OpenForReading.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace support::detail {

OpenedForReading openForReading(const std::filesystem::path& path, AcceptedFiles accepted) {
  OpenedForReading opened;
  const bool regularOnly = accepted == AcceptedFiles::RegularOnly;
  // O_NONBLOCK keeps open() of a FIFO without a writer from waiting; the kind check below then refuses it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | (regularOnly ? O_NONBLOCK : 0));
  if (fd < 0) {
    opened.failure = ReadFailure::CannotOpen;
    opened.error = {errno, std::generic_category()};
    return opened;
  }
  if (::fstat(fd, &opened.status) != 0) {
    opened.failure = ReadFailure::ReadError;
    opened.error = {errno, std::generic_category()};
  } else if (S_ISDIR(opened.status.st_mode)) {
    opened.failure = ReadFailure::IsFolder;
  } else if (regularOnly && !S_ISREG(opened.status.st_mode)) {
    opened.failure = ReadFailure::NotRegularFile;
  }
  if (opened.failure == ReadFailure::None) {
    // Only success hands the descriptor over; a failure after the open closes it here.
    opened.fd = fd;
  } else {
    ::close(fd);
    // A failed fstat has already stored its errno; a folder or a refused kind has none, so the
    // code comes from the failure.
    if (!opened.error) {
      opened.error = errorCodeOf(opened.failure);
    }
  }
  return opened;
}

std::error_code errorCodeOf(ReadFailure failure) {
  switch (failure) {
    case ReadFailure::IsFolder:
      return std::make_error_code(std::errc::is_a_directory);
    case ReadFailure::NotRegularFile:
      return std::make_error_code(std::errc::invalid_argument);
    case ReadFailure::TooLarge:
      return std::make_error_code(std::errc::file_too_large);
    default:
      return std::make_error_code(std::errc::io_error);
  }
}

}  // namespace support::detail
