#pragma once

#include <string>

#include "qvregistration_utility/Options.h"

namespace registration::commands::detail {

/// Installs and starts the bundle in `<microservice install root>/bin/tuxamd64/<bundleFolder>`
/// (relative to the working folder when the root is empty); failures propagate.
void installAndStartMicroServiceBundle(const registration::utility::Options& options,
                                       const std::u16string& bundleFolder);

}  // namespace registration::commands::detail
