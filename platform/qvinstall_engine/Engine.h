#pragma once

#include "qvinstall_engine/qvinstall_engine_export.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qvinstall_engine/ComponentToInstallData.h"
#include "qvinstall_engine/EngineConfig.h"
#include "qvinstall_engine/Product.h"

namespace install::engine {

/// The installer engine: installs, downloads and removes components and lists installed products.
///
/// The engine's workflows belong to the product's closed installer; this build carries only the interface,
/// and each operation that would change an installation throws `EngineException`.
class QVINSTALL_ENGINE_EXPORT Engine {
 public:
  Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  virtual ~Engine();

  /// The products installed in `destinationFolder`, by base code.
  virtual std::map<std::u16string, std::shared_ptr<const install::product_api::Product>> listInstalledProducts(
      const std::u16string& destinationFolder) const;
  /// Runs the workflow of `config` on `data` and on `components`; true when the run completed.
  virtual bool start(const std::unique_ptr<EngineConfig>& config,
                     const install::component_api::ComponentToInstallData& data,
                     const install::component_api::ComponentList& components);
  /// Downloads the components of `data`.
  virtual void download(const install::component_api::ComponentToInstallData& data,
                        const std::unique_ptr<EngineConfig>& config);
  /// Removes the installation records of the support packages `baseCodes` from `destinationFolder`.
  virtual void removeComponents(std::vector<std::u16string> baseCodes, const std::u16string& destinationFolder);
};

}  // namespace install::engine
