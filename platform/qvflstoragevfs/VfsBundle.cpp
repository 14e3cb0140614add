#include "qvflstoragevfs/VfsBundle.h"

#include "cppmicroservices/BundleContext.h"
#include "qvcppmicroservices/cppmicroservices.h"

namespace foundation::storage::vfs {
namespace {

// This storage system resolves "file" identifiers on the local file system directly, so its bundle has no service to
// register; starting it only has to succeed.
const foundation::cppmicroservices::BundleRegistration g_bundle(kVfsBundleName,
                                                                [](::cppmicroservices::BundleContext) {});

}  // namespace
}  // namespace foundation::storage::vfs
