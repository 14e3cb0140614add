/*
 * Stores the settings of one run and hands them back unchecked; a callback stored under the wrong
 * key, for instance, shows up only when registerCallbacks reads it. The shorter constructor
 * delegates to the full one, so the members are initialised in a single place. After construction,
 * setters exist just for the engine configuration and the download folder.
 */
#include "installer/progress_meter/ProgressMeterConfig.h"

#include <utility>

namespace install::progress_meter {

// The download folder is no parameter and starts empty, so setDownloadFolder must be called before
// a run that installs from a download folder. The flag arrives by reference but is copied, so the
// caller's variable may go away.
ProgressMeterConfig::ProgressMeterConfig(
    const install::engine::EngineConfig& engineConfig, ProgressCallbackMap callbacks,
    const std::vector<std::u16string>& basecodesToInstall, const std::vector<std::u16string>& platforms,
    const std::vector<std::u16string>& locales,
    const install::component_refiner::OptionalFeatureFlags& optionalFeatureFlags,
    const install::component_api::ComponentToInstallData& componentsToInstallData,
    const install::product_validator::SupportPackageComponentsToUpdate& supportPackageComponentsToUpdate,
    const bool& skip3pAndNotPreUninstall)
    : m_engineConfig(engineConfig),
      m_callbacks(std::move(callbacks)),
      m_basecodesToInstall(basecodesToInstall),
      m_platforms(platforms),
      m_locales(locales),
      m_optionalFeatureFlags(optionalFeatureFlags),
      m_componentsToInstallData(componentsToInstallData),
      m_supportPackageComponentsToUpdate(supportPackageComponentsToUpdate),
      m_skip3pAndNotPreUninstall(skip3pAndNotPreUninstall) {}

// The empty selection leaves the choice of components to the run, and the empty update set makes
// startInstall skip the uninstall step and startDownload add nothing.
ProgressMeterConfig::ProgressMeterConfig(const install::engine::EngineConfig& engineConfig,
                                         ProgressCallbackMap callbacks,
                                         const std::vector<std::u16string>& basecodesToInstall,
                                         const std::vector<std::u16string>& platforms,
                                         const std::vector<std::u16string>& locales,
                                         const install::component_refiner::OptionalFeatureFlags& optionalFeatureFlags,
                                         const bool& skip3pAndNotPreUninstall)
    : ProgressMeterConfig(engineConfig, std::move(callbacks), basecodesToInstall, platforms, locales,
                          optionalFeatureFlags, install::component_api::ComponentToInstallData{},
                          install::product_validator::SupportPackageComponentsToUpdate{}, skip3pAndNotPreUninstall) {}

// Declaring the copy constructor suppresses the implicit move constructor, so moving a
// configuration copies its members.
ProgressMeterConfig::ProgressMeterConfig(const ProgressMeterConfig& other) = default;

ProgressMeterConfig::~ProgressMeterConfig() = default;

install::engine::EngineConfig ProgressMeterConfig::getEngineConfig() const { return m_engineConfig; }

// Each call builds a separate map, so iterators from two calls must not be compared;
// registerCallbacks keeps one copy in a local for its lookups.
ProgressCallbackMap ProgressMeterConfig::getCallbacks() const { return m_callbacks; }

std::vector<std::u16string> ProgressMeterConfig::getBasecodesToInstall() const { return m_basecodesToInstall; }

std::vector<std::u16string> ProgressMeterConfig::getPlatforms() const { return m_platforms; }

std::vector<std::u16string> ProgressMeterConfig::getLocales() const { return m_locales; }

install::component_refiner::OptionalFeatureFlags ProgressMeterConfig::getOptionalFeatureFlags() const {
  return m_optionalFeatureFlags;
}

install::component_api::ComponentToInstallData ProgressMeterConfig::getComponentsToInstallData() const {
  return m_componentsToInstallData;
}

install::product_validator::SupportPackageComponentsToUpdate ProgressMeterConfig::getSupportPackageComponentsToUpdate()
    const {
  return m_supportPackageComponentsToUpdate;
}

bool ProgressMeterConfig::getSkip3pAndNotPreUninstall() const { return m_skip3pAndNotPreUninstall; }

std::u16string ProgressMeterConfig::getDownloadFolder() const { return m_downloadFolder; }

// Engine configurations handed out earlier are copies and keep their old values.
void ProgressMeterConfig::setEngineConfig(const install::engine::EngineConfig& engineConfig) {
  m_engineConfig = engineConfig;
}

// install3p passes this folder on just for the INSTALL_FROM_DOWNLOAD_FOLDER workflow.
void ProgressMeterConfig::setDownloadFolder(const std::u16string& downloadFolder) { m_downloadFolder = downloadFolder; }

}  // namespace install::progress_meter
