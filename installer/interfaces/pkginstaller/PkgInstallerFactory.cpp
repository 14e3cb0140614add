#include "installer/interfaces/pkginstaller/PkgInstallerFactory.h"

namespace install::pkginstaller {

std::unique_ptr<PkgInstaller> PkgInstallerFactory::makePkgInstaller(install::kpm::InstallerOptions options) const {
  // The by-value parameter is the member-wise copy, destroyed when the creation returns or throws.
  return createPkgInstaller(options);
}

}  // namespace install::pkginstaller
