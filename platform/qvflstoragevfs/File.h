#pragma once

#include "qvflstoragevfs/qvflstoragevfs_export.h"
#include "qvflstoragevfs/AbsoluteIRI.h"
#include "qvflstoragevfs/StorageSystemReference.h"

namespace foundation::storage::vfs {

/// A file of the virtual file system, named by its identifier within a storage system.
class QVFLSTORAGEVFS_EXPORT File {
 public:
  /// The file at `location` in `storage`.
  File(AbsoluteIRI location, StorageSystemReference storage);

  /// The file's identifier.
  const AbsoluteIRI& getLocation() const noexcept { return m_location; }
  /// True when a regular file is at the location; throws Exception for an identifier the storage system cannot
  /// resolve (INVALID_LOCATION), a refused look-up (PERMISSION_DENIED) or another failure (IO_ERROR).
  bool fileExists() const;

 private:
  AbsoluteIRI m_location;
  StorageSystemReference m_storage;
};

}  // namespace foundation::storage::vfs
