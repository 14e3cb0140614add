#pragma once

#include <cstddef>
#include <string>

namespace CalderWyn::addons::apps::detail {

/// New content for the file at a path, written into a temporary file in the same folder and renamed
/// into place by `commit`; until then the file at the path is untouched, and without a commit the
/// temporary file is removed.
class FileReplacement {
 public:
  /// Creates the temporary file; `ok()` tells whether that worked.
  explicit FileReplacement(std::string path);
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  /// Whether the temporary file exists and every write so far succeeded.
  bool ok() const noexcept { return m_fd >= 0; }
  /// Appends the bytes; false (and nothing more is written) when that fails.
  bool write(const void* data, std::size_t size);
  /// Closes the temporary file and renames it to the path; false when any step failed.
  bool commit();

 private:
  void discard() noexcept;

  std::string m_path;
  std::string m_temporary;
  int m_fd = -1;
};

}  // namespace CalderWyn::addons::apps::detail
