/*
 * Queries the file system anew on each call; a folder or a missing entry gives false, while a
 * failed look-up throws.
 */
#include "qvflstoragevfs/File.h"

#include "qvflstoragevfs/LocalResolution.h"

namespace foundation::storage::vfs {

File::File(AbsoluteIRI location, StorageSystemReference storage)
    : m_location(std::move(location)), m_storage(storage) {}

bool File::fileExists() const { return localFileType(m_location) == std::filesystem::file_type::regular; }

}  // namespace foundation::storage::vfs
