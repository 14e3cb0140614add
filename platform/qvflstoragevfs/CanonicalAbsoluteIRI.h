#pragma once

#include "qvflstoragevfs/qvflstoragevfs_export.h"

#include <string>

#include "qvflstoragevfs/AbsoluteIRI.h"

namespace foundation::storage::vfs {

/// An absolute identifier in canonical form: its path holds no "." or ".." segment, no repeated "/" and no trailing
/// "/" (other than the root).
class QVFLSTORAGEVFS_EXPORT CanonicalAbsoluteIRI {
 public:
  /// `relativePath` resolved against `base` (an empty `relativePath` names `base` itself), then made canonical.
  CanonicalAbsoluteIRI(const AbsoluteIRI& base, const std::u16string& relativePath);

  /// The canonical identifier.
  const AbsoluteIRI& getAbsoluteIRI() const noexcept { return m_iri; }
  /// The canonical identifier's text.
  const std::u16string& toString() const noexcept { return m_iri.toString(); }

  /// Identifiers compare by their canonical text.
  friend bool operator==(const CanonicalAbsoluteIRI& a, const CanonicalAbsoluteIRI& b) = default;

 private:
  AbsoluteIRI m_iri;
};

}  // namespace foundation::storage::vfs
