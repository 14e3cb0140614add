/*
 * Defines the interface's virtual destructor, which lets an adapter be deleted through its base.
 */
#include "qvinstall_repository_adapter/RepositoryAdapter.h"

namespace install::repository_adapter {

RepositoryAdapter::~RepositoryAdapter() = default;

}  // namespace install::repository_adapter
