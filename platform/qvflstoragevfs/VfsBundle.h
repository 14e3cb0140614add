#pragma once

namespace foundation::storage::vfs {

/// Name of the virtual file system's bundle; a bundle folder holds it as "vfs.bundle".
inline constexpr const char* kVfsBundleName = "vfs";

}  // namespace foundation::storage::vfs
