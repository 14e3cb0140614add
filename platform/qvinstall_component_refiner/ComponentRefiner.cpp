/*
 * Both selection operations end in one shared helper that throws a fixed message, so a caller gets
 * an exception and never a result. The parameters are unnamed because nothing reads them: empty
 * lists fail the same way as full ones.
 */
#include "qvinstall_component_refiner/ComponentRefiner.h"

#include <stdexcept>

namespace install::component_refiner {
namespace {

// Marked noreturn so that the members below, which return a value, can end in this call without a
// return statement.
[[noreturn]] void throwNotAvailable() {
  throw std::runtime_error(
      "install::component_refiner::ComponentRefiner: component selection is not available in this build");
}

}  // namespace

ComponentRefiner::ComponentRefiner() = default;

ComponentRefiner::~ComponentRefiner() = default;

install::component_api::ComponentToInstallData ComponentRefiner::refineComponents(
    const std::map<std::u16string, std::shared_ptr<const install::product_api::Product>>&,
    const std::vector<std::shared_ptr<const install::product_api::Product>>&, const std::vector<std::u16string>&,
    const std::vector<std::u16string>&, const std::vector<std::u16string>&, OptionalFeatureFlags) const {
  throwNotAvailable();
}

install::component_api::ComponentToInstallData ComponentRefiner::getInstructionSetComponents(
    const install::component_api::ComponentToInstallData&) const {
  throwNotAvailable();
}

}  // namespace install::component_refiner
