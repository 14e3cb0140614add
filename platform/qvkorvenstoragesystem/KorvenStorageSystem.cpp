/*
 * Builds the reference without arguments, so its type's own defaults decide how identifiers
 * resolve.
 */
#include "qvkorvenstoragesystem/KorvenStorageSystem.h"

namespace CalderWyn::KorvenStorageSystem {

foundation::storage::vfs::StorageSystemReference GetStorageSystemReference() { return {}; }

}  // namespace CalderWyn::KorvenStorageSystem
