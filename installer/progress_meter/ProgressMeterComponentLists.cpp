/*
 * Works out what a run handles: the component selection made from repository and installed
 * products, its instruction-set part, the URIs to fetch from, and the lists widened by a
 * support-package update. The two merging operations copy their first list and append to the copy,
 * so existing order is kept and the inputs stay untouched.
 */
#include <algorithm>

#include "installer/progress_meter/ProgressMeter.h"
#include "installer/progress_meter/detail/DiagnosticChannel.h"
#include "installer/progress_meter/detail/RequireAdapter.h"

namespace install::progress_meter {

std::vector<std::shared_ptr<const install::product_api::Product>> ProgressMeter::getInstalledProdList(
    const ProgressMeterConfig& config) const {
  const std::unique_ptr<install::engine::Engine> engine = getEngine();
  const auto installed = engine->listInstalledProducts(config.getEngineConfig().getDestinationFolder());
  std::vector<std::shared_ptr<const install::product_api::Product>> products;
  products.reserve(installed.size());
  for (const auto& [baseCode, product] : installed) {
    // The shared pointers keep the products alive after the local engine and its map are gone.
    products.push_back(product);
  }
  return products;
}

ProgressMeter::ComponentToInstallData ProgressMeter::getComponentsToInstall(
    const ProgressMeterConfig& config, std::shared_ptr<RepositoryAdapter> adapter) const {
  const std::unique_ptr<install::component_refiner::ComponentRefiner> refiner = getComponentRefiner();
  const auto installedProducts = getInstalledProdList(config);
  const install::component_refiner::OptionalFeatureFlags flags = config.getOptionalFeatureFlags();
  const std::vector<std::u16string> locales = config.getLocales();
  const std::vector<std::u16string> platforms = config.getPlatforms();
  const std::vector<std::u16string> baseCodes = config.getBasecodesToInstall();
  const auto repositoryProducts = detail::requireAdapter(adapter).getProducts();
  // Base codes, platforms and locales have the same type, so a swapped argument would still
  // compile.
  return refiner->refineComponents(repositoryProducts, installedProducts, baseCodes, platforms, locales, flags);
}

ProgressMeter::ComponentToInstallData ProgressMeter::get3pComponentsToInstall(
    const ComponentToInstallData& data) const {
  return getComponentRefiner()->getInstructionSetComponents(data);
}

std::map<std::u16string, std::u16string> ProgressMeter::getComponentURIs(
    const ComponentToInstallData& data, std::shared_ptr<RepositoryAdapter> adapter) const {
  // Returning before requireAdapter means that an empty selection needs no adapter here.
  if (data.componentsToInstall.empty()) {
    return {};
  }
  return detail::requireAdapter(adapter).resolveComponentURIs(data.componentsToInstall);
}

ProgressMeter::ComponentToInstallData ProgressMeter::getCombinedListOfComponentsToInstall(
    const ComponentToInstallData& data, const SupportPackageComponentsToUpdate& update) const {
  ComponentToInstallData combined = data;
  for (const std::shared_ptr<const install::component_api::Component>& updateComponent : update.updateComponents) {
    detail::diagnosticChannel().log(detail::kDiagnosticSeverity, "Update component name and version to install:",
                                    updateComponent->getNameAndVersion());
    // The search covers the growing result, not just the original data, so a component repeated
    // inside the update is added once: data with A 1 and an update of A 1, B 2, B 2 gives A 1, B
    // 2. Name and version are compared together, so A 2 would be appended next to A 1 instead of
    // replacing it.
    const bool alreadyListed =
        std::any_of(combined.componentsToInstall.begin(), combined.componentsToInstall.end(),
                    [&updateComponent](const std::shared_ptr<const install::component_api::Component>& listed) {
                      return listed->getNameAndVersion() == updateComponent->getNameAndVersion();
                    });
    if (!alreadyListed) {
      combined.componentsToInstall.push_back(updateComponent);
    }
  }
  return combined;
}

std::vector<std::u16string> ProgressMeter::getProductBaseCodesToSerialize(
    const std::vector<std::u16string>& first, const std::vector<std::u16string>& second) const {
  // Duplicates inside the first list survive, since only texts of the second are checked: A, A
  // with B, B gives A, A, B.
  std::vector<std::u16string> baseCodes = first;
  for (const std::u16string& baseCode : second) {
    if (std::find(baseCodes.begin(), baseCodes.end(), baseCode) == baseCodes.end()) {
      baseCodes.push_back(baseCode);
    }
  }
  return baseCodes;
}

}  // namespace install::progress_meter
