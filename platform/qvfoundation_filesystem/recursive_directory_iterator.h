#pragma once

#include "qvfoundation_filesystem/qvfoundation_filesystem_export.h"

#include <memory>

#include "qvfoundation_filesystem/basic_path.h"
#include "qvfoundation_filesystem/operations.h"

namespace fl::filesystem {

/// One entry met by a directory walk.
class QVFOUNDATION_FILESYSTEM_EXPORT directory_entry {
 public:
  directory_entry() = default;
  explicit directory_entry(upath path) : m_path(std::move(path)) {}

  /// The entry's full path in native form.
  const upath& path() const noexcept { return m_path; }
  /// Type and permissions of what the entry names, following links.
  file_status status() const { return fl::filesystem::status(m_path); }

 private:
  upath m_path;
};

/// Walks a folder tree depth first; links to folders are listed but not entered.
///
/// Starting at a folder that cannot be read, or failing to advance, throws `FsysExceptionBase`.
/// Copies share one position, as input iterators do.
class QVFOUNDATION_FILESYSTEM_EXPORT recursive_directory_iterator {
 public:
  /// The end of every walk.
  recursive_directory_iterator() = default;
  /// The first entry below `root`.
  explicit recursive_directory_iterator(const upath& root);

  const directory_entry& operator*() const { return m_entry; }
  const directory_entry* operator->() const { return &m_entry; }
  /// Moves to the next entry.
  recursive_directory_iterator& operator++();

  friend bool operator==(const recursive_directory_iterator& a, const recursive_directory_iterator& b) {
    return a.m_state == b.m_state;
  }

 private:
  struct State;
  void load();

  std::shared_ptr<State> m_state;
  directory_entry m_entry;
};

/// The iterator itself, so that a walk can be the range of a for loop.
inline recursive_directory_iterator begin(recursive_directory_iterator it) { return it; }
inline recursive_directory_iterator end(const recursive_directory_iterator&) { return {}; }

}  // namespace fl::filesystem
