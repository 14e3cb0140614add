#pragma once

#include "qvinstall_repository_manager/qvinstall_repository_manager_export.h"

#include <map>
#include <memory>

#include "qvinstall_repository_adapter/RepositoryAdapter.h"

/// The installer's set of repositories, one per kind of artifact.
namespace install::repository_manager {

/// The kind of artifact a repository holds.
enum class ArtifactType : int {
  PRODUCTS = 0,
  SUPPORT_PACKAGES = 1,
};

/// Hands out the repository adapter of each artifact type.
class QVINSTALL_REPOSITORY_MANAGER_EXPORT RepositoryManager {
 public:
  virtual ~RepositoryManager();

  /// The adapter of each artifact type the installation uses.
  virtual std::map<ArtifactType, std::shared_ptr<install::repository_adapter::RepositoryAdapter>>
  getRepositoryAdapters() const = 0;
};

}  // namespace install::repository_manager
