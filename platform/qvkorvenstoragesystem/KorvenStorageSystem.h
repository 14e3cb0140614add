#pragma once

#include "qvkorvenstoragesystem/qvkorvenstoragesystem_export.h"
#include "qvflstoragevfs/StorageSystemReference.h"

/// The product's storage system.
namespace CalderWyn::KorvenStorageSystem {

/// The reference through which the product resolves its identifiers (local "file" identifiers here).
QVKORVENSTORAGESYSTEM_EXPORT foundation::storage::vfs::StorageSystemReference GetStorageSystemReference();

}  // namespace CalderWyn::KorvenStorageSystem
