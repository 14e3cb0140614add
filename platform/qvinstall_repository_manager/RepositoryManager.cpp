/*
 * Defines the virtual destructor of an interface that is otherwise purely abstract.
 */
#include "qvinstall_repository_manager/RepositoryManager.h"

namespace install::repository_manager {

RepositoryManager::~RepositoryManager() = default;

}  // namespace install::repository_manager
