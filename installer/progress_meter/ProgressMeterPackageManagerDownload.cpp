#include <stdexcept>

#include "installer/progress_meter/ProgressMeter.h"
#include "installer/progress_meter/detail/PackageManagerDownloadUrl.h"
#include "qvinstall_cpputil/cpputil.h"

namespace install::progress_meter {

void ProgressMeter::downloadKPM(const std::u16string& folder, const std::vector<std::u16string>& platforms) const {
  if (folder.empty() && !platforms.empty()) {
    // The file would land at the root of the file system.
    throw std::invalid_argument("install::progress_meter::ProgressMeter: no folder was given for the package manager");
  }
  for (const std::u16string& platform : platforms) {
    detail::checkPlatformCode(platform);
    const std::string url = detail::makeKpmDownloadUrl(detail::kpmDownloadUrlTemplate(), platform);
    const std::u16string targetPath = detail::makeKpmTargetPath(folder, platform);
    const std::shared_ptr<install::downloader::Downloader> downloader = getDownloaderInstance(url, targetPath);
    // A plain pointer: the downloader must not own a callback that keeps it alive.
    install::downloader::Downloader* const running = downloader.get();
    downloader->setProgressCallback([running](long, long) {
      if (install::cpputil::interrupt::is_set()) {
        running->cancel();
      }
    });
    downloader->performDownload();
  }
}

}  // namespace install::progress_meter
