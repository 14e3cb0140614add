#pragma once

#include "qvinstall_engine/qvinstall_engine_export.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qvinstall_engine/Component.h"

namespace install::component_api {

/// A list of components.
using ComponentList = std::vector<std::shared_ptr<const Component>>;

/// The component selection of one run: the requested components, the components to install and their URIs.
struct QVINSTALL_ENGINE_EXPORT ComponentToInstallData {
  /// The components the selection was made from; carried along unchanged.
  ComponentList requestedComponents;
  /// The components to install.
  ComponentList componentsToInstall;
  /// Where each component is found, keyed by the repository's component key.
  std::map<std::u16string, std::u16string> componentURIs;
};

}  // namespace install::component_api
