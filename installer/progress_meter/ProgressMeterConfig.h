#pragma once

#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "installer/progress_meter/progressmeter_export.h"
#include "qvinstall_component_refiner/OptionalFeatureFlags.h"
#include "qvinstall_engine/ComponentToInstallData.h"
#include "qvinstall_engine/EngineConfig.h"
#include "qvinstall_engine/ProgressSignals.h"
#include "qvinstall_engine/SupportPackageComponentsToUpdate.h"

/// The installer's facade over the installer engine and the downloader.
namespace install::progress_meter {

/// Which progress a callback receives: 0 download progress, 2 install progress; other keys are carried along.
enum class ProgressTaskType : int {
  DOWNLOAD = 0,
  INSTALL = 2,
};

/// A progress callback: the install-progress function (under `ProgressTaskType::INSTALL`) or the
/// download-progress function (under `ProgressTaskType::DOWNLOAD`).
using ProgressCallback = std::variant<std::function<void(install::engine::InstallProgressData)>,
                                      std::function<void(install::engine::DownloadProgressData)>>;

/// The caller's progress callbacks by task type.
using ProgressCallbackMap = std::map<ProgressTaskType, ProgressCallback>;

/// One install or download run of one artifact type: engine configuration, progress callbacks, the products,
/// platforms and locales asked for, optional features, an optional precomputed selection, the support-package
/// update set, the behaviour flag and the download folder. A plain value; every accessor returns a copy.
class PROGRESSMETER_EXPORT ProgressMeterConfig {
 public:
  /// A configuration with a precomputed component selection and a support-package update set.
  ProgressMeterConfig(
      const install::engine::EngineConfig& engineConfig, ProgressCallbackMap callbacks,
      const std::vector<std::u16string>& basecodesToInstall, const std::vector<std::u16string>& platforms,
      const std::vector<std::u16string>& locales,
      const install::component_refiner::OptionalFeatureFlags& optionalFeatureFlags,
      const install::component_api::ComponentToInstallData& componentsToInstallData,
      const install::product_validator::SupportPackageComponentsToUpdate& supportPackageComponentsToUpdate,
      const bool& skip3pAndNotPreUninstall);
  /// A configuration whose component selection the facade computes, with no update set.
  ProgressMeterConfig(const install::engine::EngineConfig& engineConfig, ProgressCallbackMap callbacks,
                      const std::vector<std::u16string>& basecodesToInstall,
                      const std::vector<std::u16string>& platforms, const std::vector<std::u16string>& locales,
                      const install::component_refiner::OptionalFeatureFlags& optionalFeatureFlags,
                      const bool& skip3pAndNotPreUninstall);
  ProgressMeterConfig(const ProgressMeterConfig& other);
  ~ProgressMeterConfig();

  /// The engine configuration.
  install::engine::EngineConfig getEngineConfig() const;
  /// The progress callbacks by task type.
  ProgressCallbackMap getCallbacks() const;
  /// Base codes of the products to install or download.
  std::vector<std::u16string> getBasecodesToInstall() const;
  /// Platform codes.
  std::vector<std::u16string> getPlatforms() const;
  /// Locales.
  std::vector<std::u16string> getLocales() const;
  /// Flags for the component refiner.
  install::component_refiner::OptionalFeatureFlags getOptionalFeatureFlags() const;
  /// The precomputed component selection; used only when its components to install are not empty.
  install::component_api::ComponentToInstallData getComponentsToInstallData() const;
  /// The support-package update set.
  install::product_validator::SupportPackageComponentsToUpdate getSupportPackageComponentsToUpdate() const;
  /// True: an install run leaves out other vendors' components and the product records, and the uninstall of
  /// update components runs the pre-uninstall pass first.
  bool getSkip3pAndNotPreUninstall() const;
  /// The folder downloaded components are installed from; empty unless set.
  std::u16string getDownloadFolder() const;

  /// Replaces the engine configuration.
  void setEngineConfig(const install::engine::EngineConfig& engineConfig);
  /// Replaces the download folder.
  void setDownloadFolder(const std::u16string& downloadFolder);

 private:
  install::engine::EngineConfig m_engineConfig;
  ProgressCallbackMap m_callbacks;
  std::vector<std::u16string> m_basecodesToInstall;
  std::vector<std::u16string> m_platforms;
  std::vector<std::u16string> m_locales;
  install::component_refiner::OptionalFeatureFlags m_optionalFeatureFlags;
  install::component_api::ComponentToInstallData m_componentsToInstallData;
  install::product_validator::SupportPackageComponentsToUpdate m_supportPackageComponentsToUpdate;
  bool m_skip3pAndNotPreUninstall;
  std::u16string m_downloadFolder;
};

}  // namespace install::progress_meter
