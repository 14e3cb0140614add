#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

#include "support/BoundedFileRead.h"

namespace support::detail {

/// A file opened for reading and checked for its kind, or why it was not.
struct OpenedForReading {
  int fd = -1;  ///< open (and the caller's to close) exactly when `failure` is ReadFailure::None
  struct stat status{};
  ReadFailure failure = ReadFailure::None;
  std::error_code error;
};

/// Opens `path` as every reader of support does: a folder is refused, and with AcceptedFiles::RegularOnly the file
/// is opened without blocking and anything but a regular file refused at once.
OpenedForReading openForReading(const std::filesystem::path& path, AcceptedFiles accepted);

/// The error code of a failure that no system call reported.
std::error_code errorCodeOf(ReadFailure failure);

}  // namespace support::detail
