#pragma once

#include "registration/commands/setupsteps_export.h"

#include <memory>
#include <string>

#include "qvfoundation_filesystem/basic_path.h"
#include "qvregistration_utility/Command.h"
#include "qvregistration_utility/Options.h"

namespace install::desktopservicesetup {
class DesktopServiceSetupUtility;
}  // namespace install::desktopservicesetup

namespace registration::commands {

/// Installs the CalderWyn Service Host shipped with the product through the desktop service-setup
/// service of the bundle "desktopservicesetup", when the options enable the service host.
///
/// A derived class that answers true from `shouldDownloadLatestZrb` first installs the latest
/// version when the shipped one is older, and keeps the downloaded archives in place of the shipped ones.
class SETUPSTEPS_EXPORT CalderwynServiceHostSetupCommand : public registration::utility::Command {
 public:
  using ServiceSetup = install::desktopservicesetup::DesktopServiceSetupUtility;

  /// Keeps a copy of the options.
  explicit CalderwynServiceHostSetupCommand(const registration::utility::Options& options);
  ~CalderwynServiceHostSetupCommand() override;

  /// Installs the service host and removes its temporary download folder; failures are logged, never thrown.
  void execute() const override;
  /// Does nothing.
  void undo() const override;

  /// Writes one line to the installation log.
  virtual void log_message(const std::u16string& message) const;
  /// Installs and starts the bundle "desktopservicesetup" of the product's bin folder; failures throw.
  virtual void startService() const;
  /// The desktop service-setup service, or an empty pointer when none is registered.
  virtual std::shared_ptr<ServiceSetup> getServicePointer() const;
  /// Has the service remove `folder`; every failure is dropped.
  virtual void removeCalderwynServiceHostSource(std::shared_ptr<ServiceSetup> service,
                                                const fl::filesystem::upath& folder) const;
  /// True when the latest version is to be downloaded first; false here.
  virtual bool shouldDownloadLatestZrb() const;

  /// `<product root>/sys/qvds/tuxamd64`, which holds the shipped archives.
  fl::filesystem::upath getCalderwynServiceHostCurrentRoot() const;
  /// The current root's subfolder "_tempinstaller_tuxamd64", which receives downloads.
  fl::filesystem::upath getCalderwynServiceHostTempDownloadRoot() const;

  /// Installs from the archives in `root`; the service's first failure status, or 6 after an exception.
  int installZrbUsingShippedPackages(std::shared_ptr<ServiceSetup> service, const std::u16string& root) const;
  /// Downloads and installs the latest version into `folder`, then replaces the shipped archives;
  /// the service's first failure status, or 5 after an exception.
  int downloadAndInstallLatestZrb(std::shared_ptr<ServiceSetup> service, const std::u16string& folder) const;
  /// Moves the downloaded installer and package archives over the shipped ones.
  void replaceShippedZrbPackageByLatestZrb() const;

  /// Name of the first entry of `folder` that ends in ".zip"; empty when there is none.
  std::u16string getDownloadedZrbInstallerOrPkgZipName(const fl::filesystem::upath& folder) const;
  /// The downloaded installer archive in the temporary download root; empty when there is none.
  fl::filesystem::upath getDownloadedZrbInstallerZipFilePath() const;
  /// The downloaded package archive in `<temporary download root>/packages/tuxamd64`; empty when there is none.
  fl::filesystem::upath getDownloadedZrbPkgZipFilePath() const;

 private:
  registration::utility::Options m_options;
};

}  // namespace registration::commands
