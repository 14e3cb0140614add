#pragma once

#include "qvflstoragevfs/qvflstoragevfs_export.h"

#include <filesystem>
#include <system_error>

#include "qvflstoragevfs/AbsoluteIRI.h"

namespace foundation::storage::vfs {

/// The local path that the "file" identifier `location` names; throws Exception (INVALID_LOCATION) for another
/// scheme or an authority.
QVFLSTORAGEVFS_EXPORT std::filesystem::path localPath(const AbsoluteIRI& location);

/// The error number of the virtual file system for a failure of the local file system.
QVFLSTORAGEVFS_EXPORT int vfsErrorCode(const std::error_code& error);

/// The type of what the "file" identifier `location` names on the local file system (following links);
/// `std::filesystem::file_type::not_found` when nothing is there. Throws Exception for another scheme or an
/// authority (INVALID_LOCATION), a refused look-up (PERMISSION_DENIED) or another failure (IO_ERROR).
QVFLSTORAGEVFS_EXPORT std::filesystem::file_type localFileType(const AbsoluteIRI& location);

}  // namespace foundation::storage::vfs
