#pragma once

#include "qvinstall_engine/qvinstall_engine_export.h"

#include <boost/signals2/connection.hpp>
#include <cstdint>
#include <functional>
#include <string>

namespace install::engine {

/// One progress report of an install run.
struct QVINSTALL_ENGINE_EXPORT InstallProgressData {
  /// What the engine works on (a component's name), may be empty.
  std::u16string currentItem;
  /// Units done so far.
  std::int64_t completed = 0;
  /// Units of the whole run; 0 while unknown.
  std::int64_t total = 0;
};

/// One progress report of a download run.
struct QVINSTALL_ENGINE_EXPORT DownloadProgressData {
  /// The component being downloaded, may be empty.
  std::u16string currentItem;
  /// Bytes received so far.
  std::int64_t received = 0;
  /// Bytes expected; 0 while unknown.
  std::int64_t total = 0;
};

/// Calls `callback` for every progress report of the engine's install runs while the connection lasts.
QVINSTALL_ENGINE_EXPORT boost::signals2::connection registerInstallProgressCallback(
    std::function<void(InstallProgressData)> callback);

/// Calls `callback` for every progress report of the engine's download runs while the connection lasts.
QVINSTALL_ENGINE_EXPORT boost::signals2::connection registerDownloadProgressCallback(
    std::function<void(DownloadProgressData)> callback);

/// Delivers one install-progress report to every connected callback, on the calling thread.
QVINSTALL_ENGINE_EXPORT void reportInstallProgress(const InstallProgressData& progress);

/// Delivers one download-progress report to every connected callback, on the calling thread.
QVINSTALL_ENGINE_EXPORT void reportDownloadProgress(const DownloadProgressData& progress);

}  // namespace install::engine
