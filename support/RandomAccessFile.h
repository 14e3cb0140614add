#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <system_error>

#include "support/BoundedFileRead.h"

namespace support {

/// A regular file read in place at any offset, for formats that are not read whole (zip archives): opened and
/// checked as readFileBounded opens with AcceptedFiles::RegularOnly (without blocking; a folder, FIFO, device or
/// socket refused at once), and read only where and as far as asked.
class RandomAccessFile {
 public:
  /// Opens the file at `path` (following symbolic links); `failure()` says why when it did not open.
  explicit RandomAccessFile(const std::filesystem::path& path);
  ~RandomAccessFile();
  RandomAccessFile(const RandomAccessFile&) = delete;
  RandomAccessFile& operator=(const RandomAccessFile&) = delete;

  bool ok() const noexcept { return failure_ == ReadFailure::None; }
  ReadFailure failure() const noexcept { return failure_; }
  /// The system's reason for the failure of the opening or of the last read.
  std::error_code error() const noexcept { return error_; }
  /// The size of the file when it was opened.
  std::uint64_t size() const noexcept { return size_; }

  /// Reads up to `size` bytes at `offset` into `buffer`: how many were read (fewer only at the end of the file), or
  /// nullopt on a read error (then `error()` says why).
  std::optional<std::size_t> readAt(std::uint64_t offset, void* buffer, std::size_t size);

 private:
  int fd_ = -1;
  std::uint64_t size_ = 0;
  ReadFailure failure_ = ReadFailure::None;
  std::error_code error_;
};

}  // namespace support
