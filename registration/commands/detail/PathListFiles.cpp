/*
 * Finds files by extension below a root, and tests whether a relative path stays below one. The
 * first walks the disk and returns a sorted set; the second works on the text of the path alone.
 */
#include "registration/commands/detail/PathListFiles.h"

#include <filesystem>

#include "qvfoundation_filesystem/recursive_directory_iterator.h"
#include "qvi18n/i18n.h"

namespace registration::commands::detail {

std::set<fl::filesystem::upath> findFilesWithExtension(const fl::filesystem::upath& root, std::u16string_view extension,
                                                       std::u16string_view failureText, const LogLine& log) {
  namespace fs = fl::filesystem;
  std::set<fs::upath> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    try {
      // Only directories are skipped, so an entry of another type counts as a file when its
      // extension matches.
      if ((entry.status().type() & fs::file_status::file_type_mask) == fs::file_status::directory_file) {
        continue;
      }
      const fs::upath file(entry.path().string());
      if (file.extension() == extension) {
        files.insert(file);
      }
    } catch (const std::exception& error) {
      logFailure(log, failureText, error);
    }
  }
  return files;
}

bool staysBelowRoot(const std::u16string& entry) {
  // Normalizing is purely lexical, so symbolic links are not followed. "a/../b" becomes "b" and
  // passes; "a/../../b" becomes "../b" and is refused for its first element.
  const std::filesystem::path normal = std::filesystem::path(fl::i18n::ustring_to_utf8(entry)).lexically_normal();
  // An empty path counts as the root itself, and testing for it first keeps begin() from being
  // dereferenced on an empty path.
  return !normal.is_absolute() && (normal.empty() || *normal.begin() != "..");
}

}  // namespace registration::commands::detail
