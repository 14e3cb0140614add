#pragma once

#include "qvflstoragevfs/qvflstoragevfs_export.h"

#include <compare>
#include <string>

/// The virtual file system of the foundation layer: resource identifiers, files, folders and their errors.
namespace foundation::storage::vfs {

/// An absolute resource identifier: a scheme, ":" and the rest of the identifier, held as UTF-16 text.
class QVFLSTORAGEVFS_EXPORT AbsoluteIRI {
 public:
  /// The identifier `text`; throws std::invalid_argument (naming the text) unless it begins with a scheme (a letter,
  /// then letters, digits, "+", "-" or ".") followed by ":".
  explicit AbsoluteIRI(std::u16string text);

  /// The "file" identifier of the absolute local path `path` ("file://" followed by the path); throws
  /// std::invalid_argument when `path` does not begin with "/".
  static AbsoluteIRI fromLocalPath(const std::u16string& path);

  /// The identifier's text.
  const std::u16string& toString() const noexcept { return m_text; }
  /// The scheme, without the ":".
  std::u16string scheme() const;

  /// Identifiers compare by their text.
  friend bool operator==(const AbsoluteIRI& a, const AbsoluteIRI& b) = default;
  friend std::strong_ordering operator<=>(const AbsoluteIRI& a, const AbsoluteIRI& b) = default;

 private:
  std::u16string m_text;
};

}  // namespace foundation::storage::vfs
