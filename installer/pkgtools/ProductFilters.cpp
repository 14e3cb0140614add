/*
 * Decides which products may be installed and sorts product maps by kind, working from the type
 * word each product reports. The filters that take products read that word through typeOf, which
 * throws on a null pointer, so one null entry ends a whole filter call once it is reached. Names,
 * codes and type words are compared exactly, including case.
 */
#include "installer/pkgtools/ProductFilters.h"

#include <exception>
#include <set>
#include <stdexcept>

#include "qvfoundation_feature/Feature.h"

namespace install::kpm {
namespace {

const std::set<std::u16string> refusedProductNames = {
    u"Normwright Certification Kit", u"Skyframe Qualification Kit", u"Blockwave Source Auditor",
    u"Proofline Desktop for Ada",    u"Proofline Cluster for Ada",
};

const std::set<std::u16string> refusedSupportPackageCodes = {u"QRVT"};

bool isProductType(const std::u16string& type) {
  // A product with an empty type word counts as a product, not as an unrecognised entry.
  return type == u"licensedProduct" || type == u"docPkg" || type == u"optionalFeature" || type.empty();
}

bool isSupportPackageType(const std::u16string& type) {
  return type == u"hardwareSupportPkg" || type == u"softwareSupportPkg";
}

// The one place a product is first touched, so a null pointer is refused before anything is called on it.
std::u16string typeOf(const std::shared_ptr<const install::product_api::Product>& product) {
  if (!product) {
    throw std::invalid_argument("Null product handed to the product filters");
  }
  return product->getType();
}

}  // namespace

bool productInstallIsForbidden(const std::u16string& name, bool skipRefusal) {
  return !skipRefusal && refusedProductNames.contains(name);
}

bool isArtifactForbidden(std::shared_ptr<const install::product_api::Product> product, bool skipRefusal) {
  const std::u16string type = typeOf(product);
  // Only licensed products are judged by name; documentation, optional features and unknown types
  // fall through to the final false.
  if (type == u"licensedProduct") {
    return productInstallIsForbidden(product->getName(), skipRefusal);
  }
  if (isSupportPackageType(type)) {
    // Refused support packages stay refused whatever skipRefusal says.
    const std::u16string code = product->getAssociatedCode();
    return !code.empty() && refusedSupportPackageCodes.contains(code);
  }
  return false;
}

std::pair<ProductMap, ProductMap> filterProductsByType(const ProductMap& products) {
  ProductMap supportPackages;
  ProductMap licensedProducts;
  for (const auto& [key, product] : products) {
    const std::u16string type = typeOf(product);
    if (isProductType(type)) {
      licensedProducts.emplace(key, product);
    } else if (isSupportPackageType(type)) {
      supportPackages.emplace(key, product);
    }
  }
  // Both halves have the same type, so the compiler would not notice a swap: support packages come
  // first.
  return {std::move(supportPackages), std::move(licensedProducts)};
}

bool isInstallingOnlyOptionalFeatures(const ProductMap& products) {
  for (const auto& [key, product] : products) {
    // The first product of another type ends the scan, so a null entry after it is not reported.
    if (typeOf(product) != u"optionalFeature") {
      return false;
    }
  }
  // The loop also finishes for an empty map, which must answer false.
  return !products.empty();
}

bool isFeatureEnabledForMacOSDecoupledInstallation() {
  // The flag object is built once, on the first call, while its value is read again on each call.
  static const foundation::feature::Feature flag(foundation::feature::Scope::Process, "MacOSDecoupledInstallation");
  try {
    return flag.get() != 0;
  } catch (const std::exception&) {
    // An unreadable flag means the feature is off.
    return false;
  }
}

}  // namespace install::kpm
