#pragma once

#include "qvdesktopservicesetup/qvdesktopservicesetup_export.h"

#include <stdexcept>
#include <string>

/// The desktop service-setup service that the bundle "desktopservicesetup" registers: it installs,
/// updates and cleans up the service host.
namespace install::desktopservicesetup {

/// The service that tells the latest version of the service host could not be reached.
class QVDESKTOPSERVICESETUP_EXPORT DesktopServiceSetupConnectionFailureException : public std::runtime_error {
 public:
  explicit DesktopServiceSetupConnectionFailureException(const std::string& message) : std::runtime_error(message) {}
  ~DesktopServiceSetupConnectionFailureException() override;
};

/// Installs the service host from its archives and fetches newer ones; statuses are 0 on success.
class QVDESKTOPSERVICESETUP_EXPORT DesktopServiceSetupUtility {
 public:
  virtual ~DesktopServiceSetupUtility();

  /// Installs the service host's installer from the archive `archiveName` in `folder`.
  virtual int installInstaller(const std::u16string& folder, const std::u16string& archiveName) = 0;
  /// Installs the service host's packages found below `packageFolder` into `installFolder`.
  virtual int installPackages(const std::u16string& packageFolder, const std::u16string& installFolder,
                              bool replaceInstalled) = 0;
  /// Removes what was downloaded into `folder`.
  virtual int removeSource(const std::u16string& folder) = 0;
  /// Downloads the latest installer archive for the product at `productRoot` into `destinationFolder`.
  virtual int downloadInstaller(const std::u16string& productRoot, const std::u16string& destinationFolder) = 0;
  /// Downloads the latest packages below `packageFolder` for installation into `installFolder`.
  virtual int downloadPackages(const std::u16string& packageFolder, const std::u16string& installFolder,
                               bool replaceExisting) = 0;
  /// Fills the shipped and the latest version texts and answers whether the shipped one is the latest;
  /// throws `DesktopServiceSetupConnectionFailureException` when the version service cannot be reached.
  virtual bool isShippedVersionLatest(const std::u16string& productRoot, std::string& shippedVersion,
                                      std::string& latestVersion) = 0;
};

}  // namespace install::desktopservicesetup
