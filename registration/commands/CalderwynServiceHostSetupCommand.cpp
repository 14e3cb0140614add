/*
 * Installs the CalderWyn Service Host through a setup service that is started on demand. Execute
 * starts the service, obtains a pointer to it and then installs either a freshly downloaded
 * version or the shipped packages, the latter also serving as the fallback when the download route
 * reports a failure. The download folder lies inside the shipped folder and is removed at the end.
 * Steps report through integer statuses where zero means success, and exceptions are turned into
 * log lines or statuses, so standard exceptions do not leave execute.
 */
#include "registration/commands/CalderwynServiceHostSetupCommand.h"

#include <stdexcept>
#include <string>

#include "registration/commands/detail/ServiceLookup.h"
#include "qvcppmicroservices/cppmicroservices.h"
#include "qvdesktopservicesetup/DesktopServiceSetupUtility.h"
#include "qvfoundation_filesystem/directory_iterator.h"
#include "qvfoundation_filesystem/operations.h"
#include "qvi18n/i18n.h"
#include "qvinstall_cpputil/cpputil.h"

namespace registration::commands {
namespace {

using install::desktopservicesetup::DesktopServiceSetupConnectionFailureException;

// These stand in for a service status when an installation route ends in an exception. The shipped
// one ends up in the log as the error code; the download one merely has to be non-zero, which
// sends execute on to the shipped packages.
constexpr int kShippedInstallationException = 6;
constexpr int kDownloadInstallationException = 5;

std::u16string errorText(const std::exception& error) { return fl::i18n::to_ustring(error.what()); }

// The product root as a path in native form; an empty root stays empty.
fl::filesystem::upath productRoot(const registration::utility::Options& options) {
  return fl::filesystem::upath(options.getKORVENRoot());
}

// The downloaded archive in `folder`, or an empty path when it holds none.
fl::filesystem::upath downloadedArchiveIn(const CalderwynServiceHostSetupCommand& command,
                                          const fl::filesystem::upath& folder) {
  // The empty name needs its own case: folder / "" would give a non-empty path to the folder
  // itself, and callers test for empty to detect a missing archive.
  const std::u16string name = command.getDownloadedZrbInstallerOrPkgZipName(folder);
  return name.empty() ? fl::filesystem::upath() : folder / name;
}

// Gives the shipped archive the downloaded archive's content in place of a rename, so that a shipped archive that is
// a link stays one, keeps its mode, and stays as it was when the copy fails.
void replaceByDownloaded(const fl::filesystem::upath& downloaded, const fl::filesystem::upath& shipped) {
  fl::filesystem::copy(downloaded, shipped, std::filesystem::copy_options::overwrite_existing);
  // Reached only after the copy succeeded, since a failed copy throws; the downloaded archive is
  // then still there.
  fl::filesystem::remove(downloaded);
}

}  // namespace

CalderwynServiceHostSetupCommand::CalderwynServiceHostSetupCommand(const registration::utility::Options& options)
    : m_options(options) {}

CalderwynServiceHostSetupCommand::~CalderwynServiceHostSetupCommand() = default;

void CalderwynServiceHostSetupCommand::execute() const {
  if (!m_options.isZRBEnabled()) {
    return;
  }
  try {
    // Must precede the lookup below, which asks for the service that this call installs and
    // starts.
    startService();
    std::shared_ptr<ServiceSetup> service = getServicePointer();
    // Without a service neither installation nor cleanup is possible, so the command ends without
    // an error.
    if (!service) {
      return;
    }
    log_message(u"Installing CalderWyn Service Host");
    try {
      bool installedLatest = false;
      if (shouldDownloadLatestZrb()) {
        std::string shippedVersion;
        std::string latestVersion;
        // Starts as true so that a failed connection, which leaves it unchanged, leads to the
        // shipped packages rather than to a download attempt.
        bool shippedIsLatest = true;
        try {
          // Fills both version strings, which are only logged when the shipped package is out of
          // date. An exception other than a connection failure passes to the handler further down
          // and skips the shipped installation too.
          shippedIsLatest = service->isShippedVersionLatest(m_options.getKORVENRoot(), shippedVersion, latestVersion);
        } catch (const DesktopServiceSetupConnectionFailureException&) {
          log_message(u"Failed to connect to CalderWyn Service Host latest version web service");
        }
        if (!shippedIsLatest) {
          log_message(u"The shipped CalderWyn Service Host package is not latest version");
          log_message(u"Shipped CalderWyn Service Host version: " + fl::i18n::utf8_to_ustring(shippedVersion));
          log_message(u"Latest CalderWyn Service Host version: " + fl::i18n::utf8_to_ustring(latestVersion));
          // Any non-zero status leaves this false. For example, a download that throws returns 5,
          // 5 == 0 is false, and the shipped packages are installed next.
          installedLatest =
              downloadAndInstallLatestZrb(service, getCalderwynServiceHostTempDownloadRoot().string()) == 0;
        }
      }
      if (!installedLatest) {
        const int status = installZrbUsingShippedPackages(service, getCalderwynServiceHostCurrentRoot().string());
        if (status != 0) {
          log_message(u"Failed to install CalderWyn Service Host with error code: " +
                      fl::i18n::utf8_to_ustring(std::to_string(status)));
        }
      }
    } catch (const std::exception& error) {
      log_message(u"Failed to install CalderWyn Service Host with exception: " + errorText(error));
    }
    // Placed after the inner handler so that the download folder is cleaned up even when
    // installation threw. The pointer is moved away here and must not be used afterwards.
    removeCalderwynServiceHostSource(std::move(service), getCalderwynServiceHostTempDownloadRoot());
  } catch (const std::exception& error) {
    log_message(u"Failed to get CalderWyn Service Host utility service pointer: " + errorText(error));
  }
}

// An installation made by execute stays in place; nothing is rolled back.
void CalderwynServiceHostSetupCommand::undo() const {}

void CalderwynServiceHostSetupCommand::log_message(const std::u16string& message) const {
  install::cpputil::logger::append_message(message);
}

void CalderwynServiceHostSetupCommand::startService() const {
  // The implementation folder is found below the product root, so the options must name the right
  // root before execute is called.
  foundation::cppmicroservices::installAndStart(productRoot(m_options) / u"bin" / u"tuxamd64" / u"desktopservicesetup" /
                                                u"install" / u"desktopservicesetup" / u"implementation");
}

std::shared_ptr<CalderwynServiceHostSetupCommand::ServiceSetup> CalderwynServiceHostSetupCommand::getServicePointer()
    const {
  return foundation::cppmicroservices::getService<ServiceSetup>();
}

void CalderwynServiceHostSetupCommand::removeCalderwynServiceHostSource(std::shared_ptr<ServiceSetup> service,
                                                                        const fl::filesystem::upath& folder) const {
  try {
    // The catch below also takes exceptions not derived from std::exception, so cleanup cannot
    // turn a finished installation into a logged failure.
    service->removeSource(folder.string());
  } catch (...) {  // NOLINT(bugprone-empty-catch): cleaning up the download folder is best effort; the
                   // installation has already been reported.
  }
}

// As it stands, execute goes straight to the shipped packages. The version check and the download
// run only when an override returns true.
bool CalderwynServiceHostSetupCommand::shouldDownloadLatestZrb() const { return false; }

fl::filesystem::upath CalderwynServiceHostSetupCommand::getCalderwynServiceHostCurrentRoot() const {
  // The download folder and both shipped archives are located relative to this folder, so changing
  // it moves them all.
  return productRoot(m_options) / u"sys" / u"qvds" / u"tuxamd64";
}

fl::filesystem::upath CalderwynServiceHostSetupCommand::getCalderwynServiceHostTempDownloadRoot() const {
  // Yields a folder named _tempinstaller_tuxamd64 next to the shipped archives.
  return getCalderwynServiceHostCurrentRoot() / (std::u16string(u"_tempinstaller_") + u"tuxamd64");
}

int CalderwynServiceHostSetupCommand::installZrbUsingShippedPackages(std::shared_ptr<ServiceSetup> service,
                                                                     const std::u16string& root) const {
  try {
    // The installer has to succeed before the packages are tried; the first non-zero status is
    // returned unchanged and ends the sequence.
    int status = service->installInstaller(root, u"qdz.zip");
    if (status != 0) {
      return status;
    }
    // The same folder is passed twice: the shipped files are used where they lie.
    status = service->installPackages(root, root, true);
    if (status != 0) {
      return status;
    }
    log_message(u"Completed installing CalderWyn Service Host from shipped packages");
    return 0;
  } catch (const std::exception& error) {
    log_message(u"Failed to install the CalderWyn Service Host from shipped packages with exception: " +
                errorText(error));
    return kShippedInstallationException;
  }
}

int CalderwynServiceHostSetupCommand::downloadAndInstallLatestZrb(std::shared_ptr<ServiceSetup> service,
                                                                  const std::u16string& folder) const {
  try {
    log_message(u"Downloading the latest version of CalderWyn Service Host Installer");
    int status = service->downloadInstaller(m_options.getKORVENRoot(), folder);
    if (status != 0) {
      return status;
    }
    log_message(u"Completed downloading the latest version of CalderWyn Service Host Installer");
    // The archive name is looked up only now because the file exists only once the download is
    // done. The lookup uses the standard download folder rather than the parameter, so a caller
    // must pass that same folder, as execute does. If no archive is found, the name passed is
    // empty.
    status = service->installInstaller(
        folder, getDownloadedZrbInstallerOrPkgZipName(getCalderwynServiceHostTempDownloadRoot()));
    if (status != 0) {
      return status;
    }
    log_message(u"Downloading the latest version of CalderWyn Service Host");
    status = service->downloadPackages(folder, folder, true);
    if (status != 0) {
      return status;
    }
    log_message(u"Completed downloading the latest version of CalderWyn Service Host");
    status = service->installPackages(folder, folder, true);
    // The shipped archives are replaced only once the new version is installed, so a failed
    // installation leaves them for the fallback. An exception during the replacement is caught
    // below and changes the result to 5, after which execute installs from the shipped folder as
    // well.
    if (status == 0) {
      log_message(u"Completed installing the latest version of CalderWyn Service Host");
      replaceShippedZrbPackageByLatestZrb();
    }
    return status;
  } catch (const std::exception& error) {
    log_message(u"Failed to download and install the latest version of CalderWyn Service Host with exception: " +
                errorText(error));
    return kDownloadInstallationException;
  }
}

void CalderwynServiceHostSetupCommand::replaceShippedZrbPackageByLatestZrb() const {
  const fl::filesystem::upath shippedInstaller = getCalderwynServiceHostCurrentRoot() / u"qdz.zip";
  const fl::filesystem::upath shippedPackage =
      getCalderwynServiceHostCurrentRoot() / u"packages" / u"tuxamd64" / u"calderwynservicehost.zip";
  const fl::filesystem::upath downloadedInstaller = getDownloadedZrbInstallerZipFilePath();
  const fl::filesystem::upath downloadedPackage = getDownloadedZrbPkgZipFilePath();
  // Both archives are looked up before either is replaced, so a missing one leaves the shipped
  // installer and package as the matching pair they were.
  if (downloadedInstaller.empty() || downloadedPackage.empty()) {
    log_message(u"Failed to overwrite the shipped CalderWyn Service Host package with the latest downloaded package");
    return;
  }
  replaceByDownloaded(downloadedInstaller, shippedInstaller);
  replaceByDownloaded(downloadedPackage, shippedPackage);
}

std::u16string CalderwynServiceHostSetupCommand::getDownloadedZrbInstallerOrPkgZipName(
    const fl::filesystem::upath& folder) const {
  // A directory iterator throws on a folder that does not exist, so that case is answered with an
  // empty name, just like a folder without an archive.
  if (folder.empty() || !fl::filesystem::exists(folder)) {
    return std::u16string();
  }
  for (const fl::filesystem::directory_entry& entry : fl::filesystem::directory_iterator(folder)) {
    const std::u16string name = entry.path().filename();
    // The first match wins, and directory order is unspecified, so the result is predictable only
    // while the folder holds a single archive. The comparison is case-sensitive: setup.zip
    // matches, setup.ZIP does not.
    if (name.ends_with(u".zip")) {
      return name;
    }
  }
  return std::u16string();
}

fl::filesystem::upath CalderwynServiceHostSetupCommand::getDownloadedZrbInstallerZipFilePath() const {
  return downloadedArchiveIn(*this, getCalderwynServiceHostTempDownloadRoot());
}

fl::filesystem::upath CalderwynServiceHostSetupCommand::getDownloadedZrbPkgZipFilePath() const {
  // The subfolders mirror those of the shipped package, which keeps the package archive apart from
  // the installer archive one level up; the search does not descend into subfolders.
  return downloadedArchiveIn(*this, getCalderwynServiceHostTempDownloadRoot() / u"packages" / u"tuxamd64");
}

}  // namespace registration::commands
