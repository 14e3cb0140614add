#pragma once

#include <string>

namespace fnatlas {

/// A new temporary file next to a target path that becomes the target only when committed.
///
/// Until commit() succeeds the target is untouched; a file not committed is removed on destruction.
class ReplacingFile {
 public:
  /// Creates the temporary file next to `target`; check created().
  explicit ReplacingFile(std::string target);
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;
  ~ReplacingFile();

  /// True when the temporary file exists.
  bool created() const { return created_; }
  /// The temporary file to write to.
  const std::string& temporaryPath() const { return temporary_; }
  /// Renames the temporary file onto the target; false when that fails.
  bool commit();

 private:
  std::string target_;
  std::string temporary_;
  bool created_ = false;
};

}  // namespace fnatlas
