#pragma once

#include "qvaddonspreuninstall/qvaddonspreuninstall_export.h"

#include <string>
#include <vector>

#include "qvinstall_engine/ComponentToInstallData.h"

/// The step that prepares installed add-ons for their removal.
namespace install::addons::pre_uninstall {

/// Prepares installed components for their uninstall (unregisters what they registered).
///
/// The preparation belongs to the product's closed installer; this build carries only the interface, and
/// `run` throws `std::runtime_error`.
class QVADDONSPREUNINSTALL_EXPORT PrepareForUninstall {
 public:
  PrepareForUninstall();
  PrepareForUninstall(const PrepareForUninstall&) = delete;
  PrepareForUninstall& operator=(const PrepareForUninstall&) = delete;
  virtual ~PrepareForUninstall();

  /// Prepares `components` of the support packages `baseCodes` in `destinationFolder` for their uninstall.
  virtual void run(const std::vector<std::u16string>& baseCodes,
                   const install::component_api::ComponentList& components, const std::u16string& destinationFolder);
};

}  // namespace install::addons::pre_uninstall
