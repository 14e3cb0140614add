#pragma once

#include "qvflstoragevfs/qvflstoragevfs_export.h"

namespace foundation::storage::vfs {

/// A reference to the storage system that resolves identifiers; this one resolves "file" identifiers on the local
/// file system.
class QVFLSTORAGEVFS_EXPORT StorageSystemReference {
 public:
  /// All references name the same storage system.
  friend bool operator==(const StorageSystemReference&, const StorageSystemReference&) = default;
};

}  // namespace foundation::storage::vfs
