#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "qvfoundation_filesystem/basic_path.h"
#include "qvfoundation_filesystem/recursive_directory_iterator.h"
#include "qvi18n/i18n.h"

namespace fl::filesystem::detail {

/// Throws the failure of a folder listing at `path`: `AccessDenied` when permission was refused,
/// else `FsysExceptionBase`.
[[noreturn]] void failWalk(const std::u16string& path, const std::error_code& error);

/// The position of a folder listing over the standard iterator `StdIterator`, failing as `failWalk` says.
template <class StdIterator>
class Walk {
 public:
  /// The first entry below `root`.
  explicit Walk(const upath& root) {
    std::error_code error;
    m_position = StdIterator(make_native_access_form_i18n(root.string()), error);
    if (error) {
      failWalk(root.string(), error);
    }
  }

  /// Moves past `current`, the entry at the position.
  void advance(const upath& current) {
    std::error_code error;
    m_position.increment(error);
    if (error) {
      failWalk(current.string(), error);
    }
  }

  /// True past the last entry.
  bool atEnd() const { return m_position == StdIterator(); }
  /// The entry at the position.
  directory_entry entry() const {
    return directory_entry(upath(fl::i18n::utf8_to_ustring(m_position->path().string())));
  }

 private:
  StdIterator m_position;
};

/// The entry at the position of `walk`; at the end, the empty entry, and `walk` is released so
/// that the iterator compares equal to the end iterator.
template <class State>
directory_entry currentEntry(std::shared_ptr<State>& walk) {
  if (walk->atEnd()) {
    walk.reset();
    return directory_entry();
  }
  return walk->entry();
}

}  // namespace fl::filesystem::detail
