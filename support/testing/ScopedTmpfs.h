#pragma once

#include <filesystem>
#include <string>

namespace support::testing {

/// A small tmpfs mounted on a new folder for the life of the object, for full and read-only file systems. Mounting
/// needs root: where it is refused, mounted() is false and the test should skip.
class ScopedTmpfs {
 public:
  /// Creates `folder` and mounts a tmpfs of `sizeBytes` there.
  ScopedTmpfs(std::filesystem::path folder, std::size_t sizeBytes);
  ~ScopedTmpfs();
  ScopedTmpfs(const ScopedTmpfs&) = delete;
  ScopedTmpfs& operator=(const ScopedTmpfs&) = delete;

  bool mounted() const { return mounted_; }
  const std::filesystem::path& path() const { return folder_; }

  /// Fills the free space with a file of the given name, so the next write fails with ENOSPC.
  void fill(const std::string& fillerName = ".filler") const;
  /// Remounts the file system read-only; false when that is refused.
  bool makeReadOnly() const;

 private:
  std::filesystem::path folder_;
  bool mounted_ = false;
};

}  // namespace support::testing
