#pragma once

#include "qvkpm_package_metadata/qvkpm_package_metadata_export.h"

#include <string>

/// The package manager's repository services.
namespace kpm::repository_services::manager {

/// How a repository is accessed: its access token and whether the repository asks for authentication.
struct QVKPM_PACKAGE_METADATA_EXPORT RepoAuthenticationInfo {
  std::string token;
  bool authenticationRequired = false;
};

}  // namespace kpm::repository_services::manager
