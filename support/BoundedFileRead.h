#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace support {

/// Why readFileBounded failed.
enum class ReadFailure {
  None,
  CannotOpen,  ///< missing, no permission, ...
  IsFolder,
  TooLarge,   ///< more bytes than the bound (the rest is not read)
  ReadError,  ///< the read stopped on an error rather than at the end of the file
};

/// The content of a file read by readFileBounded.
struct BoundedRead {
  std::string content;
  ReadFailure failure = ReadFailure::None;
  bool ok() const noexcept { return failure == ReadFailure::None; }
};

/// Default bound for the project's own intermediate files (lists, data files, databases): far above any real one.
inline constexpr std::uint64_t kDefaultReadBound = 256ull * 1024 * 1024;

/// Reads the whole file at `path` (following symbolic links; devices and FIFOs are read until their end or the bound)
/// into memory, never holding more than `maxBytes` bytes.
BoundedRead readFileBounded(const std::filesystem::path& path, std::uint64_t maxBytes = kDefaultReadBound);

}  // namespace support
