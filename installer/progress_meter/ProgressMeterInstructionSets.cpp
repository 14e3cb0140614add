/*
 * Handles instruction-set components apart from the engine: a processor installs or downloads
 * them, and a post-install utility runs their copy commands and answers whether a restart is
 * needed. start3pInstall is a complete path that chooses, merges and filters the data itself,
 * while startInstall and startDownload enter at install3p and download3p with data already
 * filtered. Both of those leave before creating any object when there is nothing to do.
 */
#include "installer/progress_meter/ProgressMeter.h"
#include "installer/progress_meter/detail/ComponentDataChoice.h"

namespace install::progress_meter {
namespace {

std::u16string destinationFolderOf(const ProgressMeterConfig& config) {
  return config.getEngineConfig().getDestinationFolder();
}

}  // namespace

std::pair<bool, bool> ProgressMeter::start3pInstall(const ProgressMeterConfig& config,
                                                    std::shared_ptr<RepositoryAdapter> adapter) const {
  // The update is merged before the filter, so instruction sets that come with the update are
  // installed and counted in the restart answer too.
  const ComponentToInstallData data = getCombinedListOfComponentsToInstall(
      detail::chooseComponentData(*this, config, adapter), config.getSupportPackageComponentsToUpdate());
  const ComponentToInstallData instructionSetData = get3pComponentsToInstall(data);
  // Asked before the installation, so the answer describes the components about to be installed.
  const bool restartRequired =
      getIsPCRestartRequiredFor3p(destinationFolderOf(config), instructionSetData.componentsToInstall);
  install3p(config, instructionSetData);
  // The first flag is true whenever this line is reached; a failure leaves as an exception instead
  // of a false value.
  return {true, restartRequired};
}

void ProgressMeter::install3p(const ProgressMeterConfig& config, const ComponentToInstallData& data) const {
  if (data.componentsToInstall.empty()) {
    return;
  }
  const std::u16string destinationFolder = destinationFolderOf(config);
  const std::unique_ptr<install::platformutil::InstrSetInstallDestination> destination =
      getInstrSetDest(destinationFolder);
  // Preparation comes first because both processor calls below receive the root of this
  // destination.
  destination->prepare();
  const std::unique_ptr<install::cppinstrset::InstrSetProcessor> processor = getInstrSetProcessor();
  if (config.getEngineConfig().getWorkflow() == install::engine::WorkflowType::INSTALL_FROM_DOWNLOAD_FOLDER) {
    const std::u16string downloadFolder = config.getDownloadFolder();
    processor->installFromDownloadFolder(data, destinationFolder, destination->getRoot(), downloadFolder);
  } else {
    processor->installComponents(data, destinationFolder, destination->getRoot());
  }
  // Reached only when the processor has returned normally, so a failed installation runs no copy
  // commands.
  executeCopyCmdsFor3p(config, data);
}

void ProgressMeter::download3p(const ProgressMeterConfig& config, const ComponentToInstallData& data) const {
  if (data.componentsToInstall.empty()) {
    return;
  }
  const std::u16string destinationFolder = destinationFolderOf(config);
  // The target is the engine configuration's destination folder, not the value of
  // getDownloadFolder.
  getInstrSetProcessor()->downloadComponents(data, destinationFolder);
}

void ProgressMeter::executeCopyCmdsFor3p(const ProgressMeterConfig& config, const ComponentToInstallData& data) const {
  const std::unique_ptr<install::cppinstrset::InstrSetPostInstallUtils> utility = getInstrSetPostInstallUtil();
  // The restart question builds its map with the same call, so for equal folder and components
  // both work on the same instruction sets.
  const auto instructionSets =
      utility->getInstrSetRootToComponentMap(destinationFolderOf(config), data.componentsToInstall);
  utility->executeCopyCommands(instructionSets);
}

bool ProgressMeter::getIsPCRestartRequiredFor3p(const std::u16string& destinationFolder,
                                                const ComponentList& components) const {
  const std::unique_ptr<install::cppinstrset::InstrSetPostInstallUtils> utility = getInstrSetPostInstallUtil();
  const auto instructionSets = utility->getInstrSetRootToComponentMap(destinationFolder, components);
  return utility->isRestartRequired(instructionSets);
}

}  // namespace install::progress_meter
