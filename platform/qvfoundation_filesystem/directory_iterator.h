#pragma once

#include "qvfoundation_filesystem/qvfoundation_filesystem_export.h"

#include <memory>

#include "qvfoundation_filesystem/basic_path.h"
#include "qvfoundation_filesystem/recursive_directory_iterator.h"

namespace fl::filesystem {

/// Lists the entries of one folder (without "." and ".."), in the order the system gives them,
/// without entering subfolders.
///
/// Starting at a folder that cannot be read, or failing to advance, throws `FsysExceptionBase`.
/// Copies share one position, as input iterators do.
class QVFOUNDATION_FILESYSTEM_EXPORT directory_iterator {
 public:
  /// The end of every listing.
  directory_iterator() = default;
  /// The first entry of `folder`.
  explicit directory_iterator(const upath& folder);

  const directory_entry& operator*() const { return m_entry; }
  const directory_entry* operator->() const { return &m_entry; }
  /// Moves to the next entry.
  directory_iterator& operator++();

  friend bool operator==(const directory_iterator& a, const directory_iterator& b) { return a.m_state == b.m_state; }

 private:
  struct State;
  void load();

  std::shared_ptr<State> m_state;
  directory_entry m_entry;
};

/// The iterator itself, so that a listing can be the range of a for loop.
inline directory_iterator begin(directory_iterator it) { return it; }
inline directory_iterator end(const directory_iterator&) { return {}; }

}  // namespace fl::filesystem
