/*
 * Forwards each public operation of the package installer to the protected pure virtual function
 * that a concrete installer supplies. An exception thrown there reaches the caller unchanged.
 */
#include "installer/interfaces/pkginstaller/PkgInstaller.h"

namespace install::pkginstaller {

PkgInstaller::~PkgInstaller() = default;

bool PkgInstaller::install(const ProductMap& products) const { return installImpl(products); }

bool PkgInstaller::download(const ProductMap& products) const { return downloadImpl(products); }

ProductMap PkgInstaller::getProductsToInstall(const ProductMap& products) const {
  return getProductsToInstallImpl(products);
}

ProductMap PkgInstaller::listAvailableProducts() const { return listAvailableProductsImpl(); }

Path PkgInstaller::getKORVENRoot() const { return getKORVENRootImpl(); }

ProductMap PkgInstaller::getControllingProducts(const ProductMap& products) const {
  return getControllingProductsImpl(products);
}

ProductMap PkgInstaller::getInstalledProducts() const { return getInstalledProductsImpl(); }

// The one operation here that is not const. Empty optionals are handed on as they are, so keeping
// the current value of an option is up to the concrete installer's
// updateDecoupledInstallerOptionsImpl.
bool PkgInstaller::updateDecoupledInstallerOptions(const std::optional<bool>& isDecoupledInstallation,
                                                   const std::optional<Path>& decoupledAppBundlePath,
                                                   const std::optional<Path>& inputFilePath) {
  return updateDecoupledInstallerOptionsImpl(isDecoupledInstallation, decoupledAppBundlePath, inputFilePath);
}

}  // namespace install::pkginstaller
