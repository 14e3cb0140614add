#pragma once

#include <filesystem>

#include "qvflstoragevfs/AbsoluteIRI.h"

namespace foundation::storage::vfs::detail {

/// The type of what the "file" identifier `location` names on the local file system (following links);
/// `std::filesystem::file_type::not_found` when nothing is there. Throws Exception for another scheme or an
/// authority (INVALID_LOCATION), a refused look-up (PERMISSION_DENIED) or another failure (IO_ERROR).
std::filesystem::file_type localFileType(const AbsoluteIRI& location);

}  // namespace foundation::storage::vfs::detail
