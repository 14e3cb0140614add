#pragma once

namespace foundation::storage::vfs {

/// A reference to the storage system that resolves identifiers; this one resolves "file" identifiers on the local
/// file system.
class StorageSystemReference {
 public:
  /// All references name the same storage system.
  friend bool operator==(const StorageSystemReference&, const StorageSystemReference&) = default;
};

}  // namespace foundation::storage::vfs
