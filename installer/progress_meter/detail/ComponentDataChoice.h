#pragma once

#include <memory>

#include "installer/progress_meter/ProgressMeter.h"

namespace install::progress_meter::detail {

/// The component data a run starts from: the configuration's precomputed selection when it lists components to
/// install, else the selection `meter` computes.
ProgressMeter::ComponentToInstallData chooseComponentData(
    const ProgressMeter& meter, const ProgressMeterConfig& config,
    const std::shared_ptr<ProgressMeter::RepositoryAdapter>& adapter);

}  // namespace install::progress_meter::detail
