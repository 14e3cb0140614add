#pragma once

#include <memory>

#include "installer/interfaces/pkginstaller/PkgInstaller.h"
#include "installer/interfaces/pkginstaller/pkginstaller_export.h"
#include "installer/pkgtools/InstallerOptions.h"

namespace install::pkginstaller {

/// Creates the concrete package installer of an outside installer program from the installer options.
class PKGINSTALLER_EXPORT PkgInstallerFactory {
 public:
  virtual ~PkgInstallerFactory() = default;

  /// The installer that `createPkgInstaller` makes from a copy of `options`; its exceptions pass to the caller.
  std::unique_ptr<PkgInstaller> makePkgInstaller(install::kpm::InstallerOptions options) const;

 protected:
  /// Makes the installer for `options`; provided by the outside installer.
  virtual std::unique_ptr<PkgInstaller> createPkgInstaller(install::kpm::InstallerOptions options) const = 0;
};

}  // namespace install::pkginstaller
