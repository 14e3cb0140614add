/*
 * Supplies the outside objects that install and download runs work with: each factory operation
 * makes a new object on each call, hands its ownership to the caller and keeps nothing. The runs
 * reach these factories, and the log operation, through virtual calls, so overriding one here
 * changes what a run uses without touching the run's own steps.
 */
#include "installer/progress_meter/ProgressMeter.h"

#include "qvinstall_cpputil/cpputil.h"

namespace install::progress_meter {

ProgressMeter::~ProgressMeter() {}

std::unique_ptr<install::engine::Engine> ProgressMeter::getEngine() const {
  return std::make_unique<install::engine::Engine>();
}

std::unique_ptr<install::component_refiner::ComponentRefiner> ProgressMeter::getComponentRefiner() const {
  return std::make_unique<install::component_refiner::ComponentRefiner>();
}

// The destination is handed over as constructed; install3p calls prepare() on it before asking for
// its root, and a new caller should keep that order.
std::unique_ptr<install::platformutil::InstrSetInstallDestination> ProgressMeter::getInstrSetDest(
    const std::u16string& destinationFolder) const {
  return std::make_unique<install::platformutil::InstrSetInstallDestination>(destinationFolder);
}

std::unique_ptr<install::cppinstrset::InstrSetProcessor> ProgressMeter::getInstrSetProcessor() const {
  return std::make_unique<install::cppinstrset::InstrSetProcessor>();
}

std::unique_ptr<install::cppinstrset::InstrSetPostInstallUtils> ProgressMeter::getInstrSetPostInstallUtil() const {
  return std::make_unique<install::cppinstrset::InstrSetPostInstallUtils>();
}

std::unique_ptr<install::addons::pre_uninstall::PrepareForUninstall> ProgressMeter::getPrepareForUninstallInstance()
    const {
  return std::make_unique<install::addons::pre_uninstall::PrepareForUninstall>();
}

std::shared_ptr<install::downloader::Downloader> ProgressMeter::getDownloaderInstance(
    const std::string& url, const std::u16string& targetPath) const {
  return std::make_shared<install::downloader::Downloader>(url, targetPath);
}

void ProgressMeter::logMessage(const std::u16string& message) const {
  install::cpputil::logger::append_message(message);
}

}  // namespace install::progress_meter
