#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "installer/interfaces/pkginstaller/pkginstaller_export.h"
#include "qvfoundation_filesystem/basic_path.h"

namespace install::product_api {
class Product;
}  // namespace install::product_api

namespace install::pkginstaller {

/// Products by name, as the installer offers, selects or has installed them.
using ProductMap = std::map<std::u16string, std::shared_ptr<const install::product_api::Product>>;
/// A folder or file of the installation.
using Path = fl::filesystem::basic_path<char, char16_t, fl::filesystem::detail::path_traits<char, char16_t>>;

/// The package installer that an outside installer program drives. Each public operation hands its arguments
/// unchanged to the matching `...Impl` operation of the concrete installer and returns its result unchanged; it
/// adds no check, no lock and no exception handling.
class PKGINSTALLER_EXPORT PkgInstaller {
 public:
  virtual ~PkgInstaller();

  /// Installs `products`; true when the installation completed.
  virtual bool install(const ProductMap& products) const;
  /// Downloads the archives of `products` without installing them; true when the download completed.
  virtual bool download(const ProductMap& products) const;
  /// The products that installing `products` installs, their dependencies included.
  virtual ProductMap getProductsToInstall(const ProductMap& products) const;
  /// The products the installer's repositories offer.
  virtual ProductMap listAvailableProducts() const;
  /// The product root folder the installer works on.
  virtual Path getKORVENRoot() const;
  /// The installed products that control `products` (those they are part of).
  virtual ProductMap getControllingProducts(const ProductMap& products) const;
  /// The products installed in the product root.
  virtual ProductMap getInstalledProducts() const;
  /// Changes the options of a decoupled installation: whether it is one, its app bundle and its input file; an
  /// empty argument keeps that option. True when the options were taken.
  virtual bool updateDecoupledInstallerOptions(const std::optional<bool>& isDecoupledInstallation,
                                               const std::optional<Path>& decoupledAppBundlePath,
                                               const std::optional<Path>& inputFilePath);

 protected:
  virtual bool installImpl(const ProductMap& products) const = 0;
  virtual bool downloadImpl(const ProductMap& products) const = 0;
  virtual ProductMap getProductsToInstallImpl(const ProductMap& products) const = 0;
  virtual ProductMap listAvailableProductsImpl() const = 0;
  virtual Path getKORVENRootImpl() const = 0;
  virtual bool updateDecoupledInstallerOptionsImpl(const std::optional<bool>& isDecoupledInstallation,
                                                   const std::optional<Path>& decoupledAppBundlePath,
                                                   const std::optional<Path>& inputFilePath) = 0;
  virtual ProductMap getControllingProductsImpl(const ProductMap& products) const = 0;
  virtual ProductMap getInstalledProductsImpl() const = 0;
};

}  // namespace install::pkginstaller
