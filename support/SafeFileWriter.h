#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

namespace support {

/// How a SafeFileWriter treats a regular target whose new content equals its current content.
enum class WhenUnchanged {
  Replace,  ///< write and rename as usual (the time stamp moves)
  Touch,    ///< leave the content and give the file a new time stamp (replaced as usual where that is refused)
  Keep,     ///< leave the file untouched, so build tools see no change
};

/// Writes one file without ever destroying what it writes to.
///
/// - A symbolic link is followed (also several in a row, also a dangling one); the file it names is written and the
///   link stays.
/// - A target that exists and is neither a regular file nor a folder (a character device such as /dev/null, a FIFO)
///   is written in place, never renamed over.
/// - A folder is an error.
/// - Otherwise the bytes go to a new temporary file in the target's folder; commit() checks every write, syncs the
///   file, gives it the old file's owner, group and permission bits (a new file gets what a plain create gives) and
///   renames it over the target. A failure, or destruction without commit(), leaves the old file byte for byte as it
///   was and removes the temporary file. Temporary files are also removed by removePendingTemporaryFiles() before a
///   process ends through _Exit.
///
/// Not thread-safe: one writer is used by one thread at a time.
class SafeFileWriter {
 public:
  /// Opens the temporary file (or the device). Check ok(); on failure, error() says why.
  explicit SafeFileWriter(std::filesystem::path target, WhenUnchanged whenUnchanged = WhenUnchanged::Replace);
  ~SafeFileWriter();
  SafeFileWriter(const SafeFileWriter&) = delete;
  SafeFileWriter& operator=(const SafeFileWriter&) = delete;

  /// True while every step so far has succeeded.
  bool ok() const noexcept { return fd_ >= 0 && !error_; }
  /// Appends bytes; false once any write has failed (later writes do nothing).
  bool write(std::string_view bytes);
  bool write(const void* data, std::size_t size) {
    return write(std::string_view(static_cast<const char*>(data), size));
  }
  /// Does every step of commit() that can fail before the target changes (sync, owner, permission bits), so that
  /// commit() only has to rename; false (old file untouched, no temporary file left) on failure.
  bool prepare();
  /// Makes the written bytes the target's content; false (old file untouched, no temporary file left) on failure.
  bool commit();
  /// Drops what was written: the target stays as it was.
  void discard() noexcept;

  /// Why the last step failed; empty while ok().
  std::error_code error() const noexcept { return error_; }
  /// The path as given.
  const std::filesystem::path& target() const noexcept { return target_; }

 private:
  void fail(int errorNumber) noexcept;
  bool readyToRename();
  int openIfSameContent() const;
  bool keepOwner() const;

  std::filesystem::path target_;
  std::filesystem::path resolved_;
  std::string temporary_;
  WhenUnchanged whenUnchanged_;
  bool inPlace_ = false;
  bool existed_ = false;
  bool prepared_ = false;
  bool unchanged_ = false;
  unsigned mode_ = 0;
  uid_t owner_ = 0;
  gid_t group_ = 0;
  int fd_ = -1;
  int unchangedFd_ = -1;  ///< the target, read-only, while it is unchanged and awaits its new time stamp
  std::error_code error_;
};

/// Writes `bytes` as the whole content of `target` through a SafeFileWriter; the error on failure, empty on success.
std::error_code writeFileSafely(const std::filesystem::path& target, std::string_view bytes,
                                WhenUnchanged whenUnchanged = WhenUnchanged::Replace);

/// Commits several writers as one: each is prepared first, and only when every one succeeded are the targets
/// replaced, so a failure leaves every target as it was (a rename failing once others were done is the one
/// exception). Returns the writer that failed, or nullptr when all were committed; on failure all are discarded.
SafeFileWriter* commitTogether(std::span<SafeFileWriter* const> writers);

}  // namespace support
