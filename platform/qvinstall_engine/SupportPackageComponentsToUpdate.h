#pragma once

#include "qvinstall_engine/qvinstall_engine_export.h"

#include <string>
#include <vector>

#include "qvinstall_engine/Component.h"

/// The installer's checks of products and support packages.
namespace install::product_validator {

/// The components of a support-package update: what it replaces and what it brings.
struct QVINSTALL_ENGINE_EXPORT SupportPackageComponentsToUpdate {
  /// Base codes of the support packages being updated.
  std::vector<std::u16string> supportPackageBaseCodes;
  /// Installed components that the update replaces.
  install::component_api::ComponentSet componentsToReplace;
  /// Components the update installs.
  install::component_api::ComponentSet updateComponents;
};

}  // namespace install::product_validator
