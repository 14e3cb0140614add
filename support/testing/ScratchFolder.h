#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace support::testing {

/// A fresh folder (mode 0700) under the system's temporary folder, removed with everything in it; a folder that
/// cannot be created fails the running test.
class ScratchFolder {
 public:
  explicit ScratchFolder(std::string_view prefix = "support-test-");
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  /// The path of `name` in the folder, as text.
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

/// The whole content of a file; empty when it cannot be read.
std::string readText(const std::filesystem::path& path);

/// Creates the file, and the folders above it, with exactly `text`.
void writeText(const std::filesystem::path& path, const std::string& text);

}  // namespace support::testing
