#pragma once

#include <boost/signals2/connection.hpp>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "installer/progress_meter/ProgressMeterConfig.h"
#include "installer/progress_meter/progressmeter_export.h"
#include "qvaddonspreuninstall/PrepareForUninstall.h"
#include "qvdefaultdirectoryprovider/InstrSetInstallDestination.h"
#include "qvinstall_component_refiner/ComponentRefiner.h"
#include "qvinstall_cppinstrset_post_install/InstrSetPostInstallUtils.h"
#include "qvinstall_cppinstrset_processor/InstrSetProcessor.h"
#include "qvinstall_downloader/Downloader.h"
#include "qvinstall_engine/Engine.h"
#include "qvinstall_repository_manager/RepositoryManager.h"

namespace install::progress_meter {

/// Drives the installer engine to install or download the component sets of each artifact type, forwarding
/// the engine's progress to the caller's callbacks, and downloads the package-manager executable.
///
/// Stateless: every outside component is created through one of the factory operations for the one operation
/// that uses it, and every step calls the others through the virtual table, so a derived class can replace any
/// single step. Nothing is caught: the first exception ends the operation and reaches the caller.
class PROGRESSMETER_EXPORT ProgressMeter {
 public:
  using ArtifactType = install::repository_manager::ArtifactType;
  using ComponentList = install::component_api::ComponentList;
  using ComponentToInstallData = install::component_api::ComponentToInstallData;
  using ConfigByArtifactType = std::map<ArtifactType, ProgressMeterConfig>;
  using RepositoryAdapter = install::repository_adapter::RepositoryAdapter;
  using RepositoryManager = install::repository_manager::RepositoryManager;
  using SupportPackageComponentsToUpdate = install::product_validator::SupportPackageComponentsToUpdate;

  virtual ~ProgressMeter();

  /// Installs the components of artifact type 0, then of type 1, each with its configuration and the
  /// manager's adapter for the type; other keys are ignored.
  virtual void install(ConfigByArtifactType configs, std::shared_ptr<RepositoryManager> repositoryManager) const;
  /// One install run: callbacks connected, update components replaced, URIs resolved, the engine run, then
  /// (unless the configuration's flag says otherwise) other vendors' components and the product records.
  virtual void startInstall(const ProgressMeterConfig& config, std::shared_ptr<RepositoryAdapter> adapter) const;
  /// Installs only other vendors' instruction-set components; the second flag tells whether a restart is needed.
  virtual std::pair<bool, bool> start3pInstall(const ProgressMeterConfig& config,
                                               std::shared_ptr<RepositoryAdapter> adapter) const;
  /// Downloads the components of artifact type 0, then of type 1; other keys are ignored.
  virtual void download(ConfigByArtifactType configs, std::shared_ptr<RepositoryManager> repositoryManager) const;
  /// One download run: callbacks connected, update components added, URIs resolved, the engine's download,
  /// other vendors' components downloaded and the product records written.
  virtual void startDownload(const ProgressMeterConfig& config, std::shared_ptr<RepositoryAdapter> adapter) const;
  /// Has each product to record serialize itself into the installation.
  virtual void serializeProducts(const ProgressMeterConfig& config, std::shared_ptr<RepositoryAdapter> adapter) const;
  /// `first` unchanged, followed by each text of `second` that the result does not hold yet.
  virtual std::vector<std::u16string> getProductBaseCodesToSerialize(const std::vector<std::u16string>& first,
                                                                     const std::vector<std::u16string>& second) const;
  /// Downloads the package-manager executable of each platform into `folder`/kpm/<platform>/kpm (".exe" added
  /// for "win64"), stopping a transfer when the installation is interrupted.
  virtual void downloadKPM(const std::u16string& folder, const std::vector<std::u16string>& platforms) const;
  /// Connects the install-progress (key 2) and download-progress (key 0) callbacks of `config` to the engine;
  /// throws `std::bad_variant_access` when a key holds the other kind of function.
  virtual std::map<ProgressTaskType, boost::signals2::scoped_connection> registerCallbacks(
      const ProgressMeterConfig& config) const;
  /// Runs the engine's workflow of `config` on `data`.
  virtual void startEngine(const ProgressMeterConfig& config, const ComponentToInstallData& data) const;
  /// Runs the engine's download of `data`.
  virtual void startEngineForDownload(const ProgressMeterConfig& config, const ComponentToInstallData& data) const;
  /// The products installed in the configuration's destination folder, in base-code order.
  virtual std::vector<std::shared_ptr<const install::product_api::Product>> getInstalledProdList(
      const ProgressMeterConfig& config) const;
  /// The component selection the refiner makes for `config` from the adapter's products.
  virtual ComponentToInstallData getComponentsToInstall(const ProgressMeterConfig& config,
                                                        std::shared_ptr<RepositoryAdapter> adapter) const;
  /// Other vendors' instruction-set components among those of `data`.
  virtual ComponentToInstallData get3pComponentsToInstall(const ComponentToInstallData& data) const;
  /// Installs the instruction-set components of `data` and runs their copy commands; nothing when none.
  virtual void install3p(const ProgressMeterConfig& config, const ComponentToInstallData& data) const;
  /// Downloads the instruction-set components of `data`; nothing when none.
  virtual void download3p(const ProgressMeterConfig& config, const ComponentToInstallData& data) const;
  /// Runs the copy commands of the instruction sets of `data`.
  virtual void executeCopyCmdsFor3p(const ProgressMeterConfig& config, const ComponentToInstallData& data) const;
  /// Uninstalls the installed components that the support-package update replaces.
  virtual void uninstallSharedRevvedUpComponents(const ProgressMeterConfig& config) const;
  /// A new installer engine.
  virtual std::unique_ptr<install::engine::Engine> getEngine() const;
  /// A new component refiner.
  virtual std::unique_ptr<install::component_refiner::ComponentRefiner> getComponentRefiner() const;
  /// A new instruction-set install destination for the installation `destinationFolder`.
  virtual std::unique_ptr<install::platformutil::InstrSetInstallDestination> getInstrSetDest(
      const std::u16string& destinationFolder) const;
  /// A new instruction-set processor.
  virtual std::unique_ptr<install::cppinstrset::InstrSetProcessor> getInstrSetProcessor() const;
  /// A new instruction-set post-install utility with its default settings.
  virtual std::unique_ptr<install::cppinstrset::InstrSetPostInstallUtils> getInstrSetPostInstallUtil() const;
  /// A new pre-uninstall step.
  virtual std::unique_ptr<install::addons::pre_uninstall::PrepareForUninstall> getPrepareForUninstallInstance() const;
  /// True when the instruction sets of `components` need a restart of the computer.
  virtual bool getIsPCRestartRequiredFor3p(const std::u16string& destinationFolder,
                                           const ComponentList& components) const;
  /// Appends one line to the installation log.
  virtual void logMessage(const std::u16string& message) const;
  /// The repository's URIs of the components to install of `data`; empty, without asking, when there are none.
  virtual std::map<std::u16string, std::u16string> getComponentURIs(const ComponentToInstallData& data,
                                                                    std::shared_ptr<RepositoryAdapter> adapter) const;
  /// `data` with each update component of `update` appended unless a component of equal text is there already.
  virtual ComponentToInstallData getCombinedListOfComponentsToInstall(
      const ComponentToInstallData& data, const SupportPackageComponentsToUpdate& update) const;
  /// A new downloader of `url` (UTF-8) into the file `targetPath`.
  virtual std::shared_ptr<install::downloader::Downloader> getDownloaderInstance(
      const std::string& url, const std::u16string& targetPath) const;
};

}  // namespace install::progress_meter
