#pragma once

#include "qvinstall_engine/qvinstall_engine_export.h"

#include <memory>
#include <set>
#include <string>

/// Components of the installer: the smallest units that the engine installs.
namespace install::component_api {

/// One installable component, read through the text that names it with its version.
class QVINSTALL_ENGINE_EXPORT Component {
 public:
  virtual ~Component();

  /// The component's name and version; two components with equal texts are the same component.
  virtual std::u16string getNameAndVersion() const = 0;
};

/// Orders components by their name-and-version text, then by address, so that two distinct objects with
/// equal texts are both kept and the order never depends on addresses alone.
struct QVINSTALL_ENGINE_EXPORT ComponentOrder {
  bool operator()(const std::shared_ptr<const Component>& left, const std::shared_ptr<const Component>& right) const;
};

/// An ordered set of components.
using ComponentSet = std::set<std::shared_ptr<const Component>, ComponentOrder>;

}  // namespace install::component_api
