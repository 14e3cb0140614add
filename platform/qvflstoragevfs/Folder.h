#pragma once

#include "qvflstoragevfs/qvflstoragevfs_export.h"
#include "qvflstoragevfs/AbsoluteIRI.h"
#include "qvflstoragevfs/StorageSystemReference.h"

namespace foundation::storage::vfs {

/// A folder of the virtual file system, named by its identifier within a storage system.
class QVFLSTORAGEVFS_EXPORT Folder {
 public:
  /// The folder at `location` in `storage`.
  Folder(AbsoluteIRI location, StorageSystemReference storage);

  /// The folder's identifier.
  const AbsoluteIRI& getLocation() const noexcept { return m_location; }
  /// True when a folder is at the location; throws Exception as `File::fileExists` does.
  bool folderExists() const;

 private:
  AbsoluteIRI m_location;
  StorageSystemReference m_storage;
};

}  // namespace foundation::storage::vfs
