#pragma once

#include "qvinstall_component_refiner/qvinstall_component_refiner_export.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qvinstall_component_refiner/OptionalFeatureFlags.h"
#include "qvinstall_engine/ComponentToInstallData.h"
#include "qvinstall_engine/Product.h"

/// The installer's component selection.
namespace install::component_refiner {

/// Works out which components a run installs.
///
/// The selection rules belong to the product's closed installer; this build carries only the interface, and
/// each operation throws `std::runtime_error`.
class QVINSTALL_COMPONENT_REFINER_EXPORT ComponentRefiner {
 public:
  ComponentRefiner();
  ComponentRefiner(const ComponentRefiner&) = delete;
  ComponentRefiner& operator=(const ComponentRefiner&) = delete;
  virtual ~ComponentRefiner();

  /// The components of the products `baseCodes` for `platforms` and `locales`, given what the repository
  /// offers and what is installed.
  virtual install::component_api::ComponentToInstallData refineComponents(
      const std::map<std::u16string, std::shared_ptr<const install::product_api::Product>>& repositoryProducts,
      const std::vector<std::shared_ptr<const install::product_api::Product>>& installedProducts,
      const std::vector<std::u16string>& baseCodes, const std::vector<std::u16string>& platforms,
      const std::vector<std::u16string>& locales, OptionalFeatureFlags optionalFeatureFlags) const;
  /// Other vendors' instruction-set components among those of `data`, in the second list of the result.
  virtual install::component_api::ComponentToInstallData getInstructionSetComponents(
      const install::component_api::ComponentToInstallData& data) const;
};

}  // namespace install::component_refiner
