#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>

namespace support {

/// Why readFileBounded failed.
enum class ReadFailure {
  None,
  CannotOpen,  ///< missing, no permission, ...
  IsFolder,
  NotRegularFile,  ///< a FIFO, device or socket where only regular files are read
  TooLarge,        ///< more bytes than the bound (the rest is not read)
  ReadError,       ///< the read stopped on an error rather than at the end of the file
};

/// The content of a file read by readFileBounded.
struct BoundedRead {
  std::string content;
  ReadFailure failure = ReadFailure::None;
  /// The system's reason for the failure: the errno of the failed step, EISDIR for a folder, EINVAL for a file of
  /// the wrong kind, EFBIG for one past the bound.
  std::error_code error;
  bool ok() const noexcept { return failure == ReadFailure::None; }
};

/// Default bound for the project's own intermediate files (lists, data files, databases): far above any real one.
inline constexpr std::uint64_t kDefaultReadBound = 256ull * 1024 * 1024;

/// Which kinds of file readFileBounded reads.
enum class AcceptedFiles {
  RegularOnly,  ///< files a library finds by its own conventions: anything else is refused at once, never blocking
  AnyReadable,  ///< inputs a user names on a command line: pipes and devices too, read until their end or the bound
};

/// Reads the whole file at `path` (following symbolic links) into memory, never holding more than `maxBytes` bytes.
/// With AcceptedFiles::RegularOnly the file is opened without blocking (a FIFO without a writer is refused at once).
BoundedRead readFileBounded(const std::filesystem::path& path, std::uint64_t maxBytes = kDefaultReadBound,
                            AcceptedFiles accepted = AcceptedFiles::RegularOnly);

/// Reads the file at `path` piece by piece, handing each piece to `consume`, for files too large to hold in memory
/// (a copy). The kinds accepted and refused are those of readFileBounded; `consume` returns false to stop early
/// (the result is then ReadFailure::None). The content of the result stays empty.
BoundedRead readFileInPieces(const std::filesystem::path& path, const std::function<bool(std::string_view)>& consume,
                             AcceptedFiles accepted = AcceptedFiles::RegularOnly);

}  // namespace support
