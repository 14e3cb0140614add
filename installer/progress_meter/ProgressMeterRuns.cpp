/*
 * Runs whole installs and downloads: for each artifact type that has a configuration, it picks the
 * repository adapter and carries one run from callback registration to the product records. The
 * component data is a local value that each step refines, first chosen, then widened by the
 * update, then given its URIs, before the engine and the instruction-set step receive it. The
 * order matters, since later steps read what earlier ones put into that value. An exception in one
 * run also keeps the following artifact type from starting.
 */
#include <stdexcept>
#include <variant>

#include "installer/progress_meter/ProgressMeter.h"
#include "installer/progress_meter/detail/ComponentDataChoice.h"
#include "installer/progress_meter/detail/DiagnosticChannel.h"
#include "installer/progress_meter/detail/RequireAdapter.h"
#include "qvi18n/i18n.h"

namespace install::progress_meter {
namespace {

// This array sets the order for both install and download, so the product run has finished before
// the support-package run begins.
constexpr ProgressMeter::ArtifactType kArtifactTypesInRunOrder[] = {ProgressMeter::ArtifactType::PRODUCTS,
                                                                    ProgressMeter::ArtifactType::SUPPORT_PACKAGES};

// The products' serialize operations take UTF-8 text, while the configuration holds UTF-16. Order
// is preserved, which serializeProducts relies on when it takes the first locale.
std::vector<std::string> toUtf8(const std::vector<std::u16string>& texts) {
  std::vector<std::string> converted;
  converted.reserve(texts.size());
  for (const std::u16string& text : texts) {
    converted.push_back(fl::i18n::ustring_to_utf8(text));
  }
  return converted;
}

// Runs `startRun` for artifact type 0, then 1, with each type's own configuration and adapter.
template <class StartRun>
void runPerArtifactType(const ProgressMeter::ConfigByArtifactType& configs,
                        const std::shared_ptr<ProgressMeter::RepositoryManager>& repositoryManager, StartRun startRun) {
  for (const ProgressMeter::ArtifactType type : kArtifactTypesInRunOrder) {
    const auto found = configs.find(type);
    if (found == configs.end()) {
      continue;
    }
    // Checked only after a configuration was found, so a null manager is accepted when there is
    // nothing to run.
    if (!repositoryManager) {
      throw std::invalid_argument("install::progress_meter::ProgressMeter: no repository manager was given");
    }
    const ProgressMeterConfig config = found->second;
    // The local copy keeps the iterator below valid, and asking inside the loop lets the second
    // run see adapters that changed during the first.
    const auto adapters = repositoryManager->getRepositoryAdapters();
    const auto adapter = adapters.find(type);
    // A type without an adapter still starts its run with a null pointer; the steps that use the
    // adapter go through requireAdapter.
    startRun(config, adapter == adapters.end() ? nullptr : adapter->second);
  }
}

// Adds the update components to the run's data between the two log lines that frame it.
void addUpdateComponents(const ProgressMeter& meter, ProgressMeter::ComponentToInstallData& data,
                         const ProgressMeter::SupportPackageComponentsToUpdate& update) {
  meter.logMessage(u"Adding update components to install list");
  data = meter.getCombinedListOfComponentsToInstall(data, update);
  meter.logMessage(u"Completed adding update components to install list");
}

}  // namespace

void ProgressMeter::install(ConfigByArtifactType configs, std::shared_ptr<RepositoryManager> repositoryManager) const {
  runPerArtifactType(configs, repositoryManager,
                     [this](const ProgressMeterConfig& config, std::shared_ptr<RepositoryAdapter> adapter) {
                       startInstall(config, std::move(adapter));
                     });
}

void ProgressMeter::download(ConfigByArtifactType configs, std::shared_ptr<RepositoryManager> repositoryManager) const {
  runPerArtifactType(configs, repositoryManager,
                     [this](const ProgressMeterConfig& config, std::shared_ptr<RepositoryAdapter> adapter) {
                       startDownload(config, std::move(adapter));
                     });
}

// The callbacks stay connected only as long as the returned map lives, because a scoped connection
// disconnects when destroyed. A caller that drops the result loses its progress reports at once,
// so both runs hold it in a local.
std::map<ProgressTaskType, boost::signals2::scoped_connection> ProgressMeter::registerCallbacks(
    const ProgressMeterConfig& config) const {
  const ProgressCallbackMap callbacks = config.getCallbacks();
  std::map<ProgressTaskType, boost::signals2::scoped_connection> connections;
  if (const auto install = callbacks.find(ProgressTaskType::INSTALL); install != callbacks.end()) {
    const ProgressCallback callback = install->second;
    connections.emplace(ProgressTaskType::INSTALL,
                        install::engine::registerInstallProgressCallback(
                            std::get<std::function<void(install::engine::InstallProgressData)>>(callback)));
  }
  // If this callback is of the wrong kind, the exception destroys the local map, which also
  // disconnects an install callback registered just before.
  if (const auto download = callbacks.find(ProgressTaskType::DOWNLOAD); download != callbacks.end()) {
    const ProgressCallback callback = download->second;
    connections.emplace(ProgressTaskType::DOWNLOAD,
                        install::engine::registerDownloadProgressCallback(
                            std::get<std::function<void(install::engine::DownloadProgressData)>>(callback)));
  }
  return connections;
}

void ProgressMeter::startInstall(const ProgressMeterConfig& config, std::shared_ptr<RepositoryAdapter> adapter) const {
  // Never read again, but it must stay a named local: it keeps the callbacks connected until the
  // run ends, by return or by exception.
  const auto connections = registerCallbacks(config);
  const bool skip3pAndNotPreUninstall = config.getSkip3pAndNotPreUninstall();
  ComponentToInstallData data = detail::chooseComponentData(*this, config, adapter);

  const SupportPackageComponentsToUpdate update = config.getSupportPackageComponentsToUpdate();
  // The components to replace decide here: when that list is empty, the update components are not
  // added in an install. The old components are uninstalled before the engine installs the new
  // ones.
  if (!update.componentsToReplace.empty()) {
    uninstallSharedRevvedUpComponents(config);
    addUpdateComponents(*this, data, update);
  }
  // Must follow the merge so that added components get a URI as well: with 3 chosen and 2 new
  // update components, the lookup covers 5. It overwrites any URIs that came with a precomputed
  // selection.
  data.componentURIs = getComponentURIs(data, adapter);

  detail::diagnosticChannel().log(detail::kDiagnosticSeverity,
                                  "Total Number of Components for Install: ", data.componentsToInstall.size());
  detail::diagnosticChannel().log(detail::kDiagnosticSeverity,
                                  "Total Number of Component URIs: ", data.componentURIs.size());

  logMessage(u"Starting Install");
  startEngine(config, data);
  logMessage(u"Completed Install");

  if (!skip3pAndNotPreUninstall) {
    install3p(config, get3pComponentsToInstall(data));
    // Recording comes last, so an exception from the engine or from install3p leaves this run's
    // products unrecorded.
    serializeProducts(config, adapter);
  }
}

void ProgressMeter::startDownload(const ProgressMeterConfig& config, std::shared_ptr<RepositoryAdapter> adapter) const {
  const auto connections = registerCallbacks(config);
  ComponentToInstallData data = detail::chooseComponentData(*this, config, adapter);

  const SupportPackageComponentsToUpdate update = config.getSupportPackageComponentsToUpdate();
  // A download removes nothing from the installation, so the list of additions decides here, not
  // the list of replacements.
  if (!update.updateComponents.empty()) {
    addUpdateComponents(*this, data, update);
  }
  data.componentURIs = getComponentURIs(data, adapter);

  startEngineForDownload(config, data);
  download3p(config, get3pComponentsToInstall(data));
  serializeProducts(config, adapter);
}

void ProgressMeter::startEngine(const ProgressMeterConfig& config, const ComponentToInstallData& data) const {
  const std::unique_ptr<install::engine::Engine> engine = getEngine();
  const auto engineConfig = std::make_unique<install::engine::EngineConfig>(config.getEngineConfig());
  // The third argument carries components to uninstall, as uninstallSharedRevvedUpComponents
  // shows; a normal run passes none.
  engine->start(engineConfig, data, {});
}

void ProgressMeter::startEngineForDownload(const ProgressMeterConfig& config,
                                           const ComponentToInstallData& data) const {
  const std::unique_ptr<install::engine::Engine> engine = getEngine();
  const auto engineConfig = std::make_unique<install::engine::EngineConfig>(config.getEngineConfig());
  engine->download(data, engineConfig);
}

// Removes the replaced components in up to three steps: the optional pre-uninstall pass, the
// engine's uninstall, then removeComponents for the support-package base codes. startInstall calls
// it only when there is something to replace, and before the new components are installed.
void ProgressMeter::uninstallSharedRevvedUpComponents(const ProgressMeterConfig& config) const {
  const SupportPackageComponentsToUpdate update = config.getSupportPackageComponentsToUpdate();
  const std::vector<std::u16string> baseCodes = update.supportPackageBaseCodes;
  const ComponentList components(update.componentsToReplace.begin(), update.componentsToReplace.end());
  const std::u16string destinationFolder = config.getEngineConfig().getDestinationFolder();

  if (config.getSkip3pAndNotPreUninstall()) {
    // This pass has to precede the engine's uninstall, while the components it is given are still
    // installed.
    const std::unique_ptr<install::addons::pre_uninstall::PrepareForUninstall> preUninstall =
        getPrepareForUninstallInstance();
    logMessage(u"Starting pre-uninstall of update components");
    preUninstall->run(baseCodes, components, destinationFolder);
    logMessage(u"Completed pre-uninstall of update components");
  }

  const std::unique_ptr<install::engine::Engine> engine = getEngine();
  // Only this copy switches to the uninstall workflow; the run's configuration keeps its own,
  // which startEngine uses afterwards.
  install::engine::EngineConfig uninstallConfig = config.getEngineConfig();
  uninstallConfig.setWorkflow(install::engine::WorkflowType::UNINSTALL);

  logMessage(u"Starting uninstall of update components");
  // The install data is empty and the components go in the third argument, so this start only
  // removes.
  engine->start(std::make_unique<install::engine::EngineConfig>(uninstallConfig), ComponentToInstallData{}, components);
  logMessage(u"Removed Metadata for update Components");
  engine->removeComponents(baseCodes, destinationFolder);
  logMessage(u"Completed uninstall of update components");
}

void ProgressMeter::serializeProducts(const ProgressMeterConfig& config,
                                      std::shared_ptr<RepositoryAdapter> adapter) const {
  const auto products = detail::requireAdapter(adapter).getProducts();
  const install::engine::EngineConfig engineConfig = config.getEngineConfig();
  const std::u16string destinationFolder = engineConfig.getDestinationFolder();
  const install::engine::WorkflowType workflow = engineConfig.getWorkflow();
  // Requested products come first, then support packages not among them, so a code present in both
  // lists is recorded once.
  const std::vector<std::u16string> baseCodes = getProductBaseCodesToSerialize(
      config.getBasecodesToInstall(), config.getSupportPackageComponentsToUpdate().supportPackageBaseCodes);

  for (const std::u16string& baseCode : baseCodes) {
    const auto found = products.find(baseCode);
    // A missing entry and a null product are treated alike. Products earlier in the list are
    // already recorded by then: with A, B and no B in the repository, A is written before the
    // exception.
    if (found == products.end() || !found->second) {
      throw std::runtime_error("install::progress_meter::ProgressMeter: the repository offers no product " +
                               fl::i18n::ustring_to_utf8(baseCode) + " to record in the installation");
    }
    const std::vector<std::string> platforms = toUtf8(config.getPlatforms());
    const std::vector<std::string> locales = toUtf8(config.getLocales());
    // A download records every configured locale and accepts an empty list; other workflows record
    // the first one only, so en, de gives en.
    if (workflow == install::engine::WorkflowType::DOWNLOAD) {
      found->second->serializeForLocales(destinationFolder, platforms, locales);
    } else if (locales.empty()) {
      throw std::runtime_error("install::progress_meter::ProgressMeter: no locale was given to record the product " +
                               fl::i18n::ustring_to_utf8(baseCode) + " in the installation");
    } else {
      found->second->serialize(destinationFolder, platforms, locales.front());
    }
  }
}

}  // namespace install::progress_meter
