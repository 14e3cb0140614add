#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "installer/pkgtools/pkgtools_export.h"
#include "qvinstall_engine/Product.h"

namespace install::kpm {

/// Products keyed by a text the filters copy along and never interpret.
using ProductMap = std::map<std::u16string, std::shared_ptr<const install::product_api::Product>>;

/// True when the package manager refuses to install the licensed product `name`; always false with `skipRefusal`.
PKGTOOLS_EXPORT bool productInstallIsForbidden(const std::u16string& name, bool skipRefusal);

/// True when the package manager refuses `product`: a licensed product by its name (unless `skipRefusal`), a support
/// package by its code (whatever `skipRefusal` says). Throws std::invalid_argument for a null `product`.
PKGTOOLS_EXPORT bool isArtifactForbidden(std::shared_ptr<const install::product_api::Product> product,
                                         bool skipRefusal);

/// Splits `products` into (support packages, products) by type word; entries of an unrecognised type are in
/// neither. Throws std::invalid_argument when an entry holds a null product.
PKGTOOLS_EXPORT std::pair<ProductMap, ProductMap> filterProductsByType(const ProductMap& products);

/// True when `products` is not empty and holds only optional features. Throws std::invalid_argument when an entry
/// holds a null product.
PKGTOOLS_EXPORT bool isInstallingOnlyOptionalFeatures(const ProductMap& products);

/// Whether the feature flag "MacOSDecoupledInstallation" is on in the process scope; false when it cannot be read.
PKGTOOLS_EXPORT bool isFeatureEnabledForMacOSDecoupledInstallation();

}  // namespace install::kpm
