/*
 * Returns the configuration's component data whole when its install list is not empty; otherwise
 * the other fields of that data are dropped and the meter's selection is returned.
 */
#include "installer/progress_meter/detail/ComponentDataChoice.h"

namespace install::progress_meter::detail {

ProgressMeter::ComponentToInstallData chooseComponentData(
    const ProgressMeter& meter, const ProgressMeterConfig& config,
    const std::shared_ptr<ProgressMeter::RepositoryAdapter>& adapter) {
  ProgressMeter::ComponentToInstallData precomputed = config.getComponentsToInstallData();
  if (!precomputed.componentsToInstall.empty()) {
    return precomputed;
  }
  return meter.getComponentsToInstall(config, adapter);
}

}  // namespace install::progress_meter::detail
