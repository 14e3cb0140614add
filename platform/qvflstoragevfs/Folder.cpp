/*
 * Queries the file system anew on each call; a regular file or a missing entry gives false, while
 * a failed look-up throws.
 */
#include "qvflstoragevfs/Folder.h"

#include "qvflstoragevfs/LocalResolution.h"

namespace foundation::storage::vfs {

Folder::Folder(AbsoluteIRI location, StorageSystemReference storage)
    : m_location(std::move(location)), m_storage(storage) {}

bool Folder::folderExists() const { return localFileType(m_location) == std::filesystem::file_type::directory; }

}  // namespace foundation::storage::vfs
