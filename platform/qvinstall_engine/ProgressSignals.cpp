#include "qvinstall_engine/ProgressSignals.h"

#include <boost/signals2/signal.hpp>

namespace install::engine {
namespace {

boost::signals2::signal<void(InstallProgressData)>& installProgressSignal() {
  static boost::signals2::signal<void(InstallProgressData)> signal;
  return signal;
}

boost::signals2::signal<void(DownloadProgressData)>& downloadProgressSignal() {
  static boost::signals2::signal<void(DownloadProgressData)> signal;
  return signal;
}

}  // namespace

boost::signals2::connection registerInstallProgressCallback(std::function<void(InstallProgressData)> callback) {
  return installProgressSignal().connect(callback);
}

boost::signals2::connection registerDownloadProgressCallback(std::function<void(DownloadProgressData)> callback) {
  return downloadProgressSignal().connect(callback);
}

void reportInstallProgress(const InstallProgressData& progress) { installProgressSignal()(progress); }

void reportDownloadProgress(const DownloadProgressData& progress) { downloadProgressSignal()(progress); }

}  // namespace install::engine
