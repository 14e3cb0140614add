#pragma once

#include <memory>

#include "qvinstall_cppinstrset_post_install/InstrSetPostInstallUtils.h"

namespace registration::commands::detail {

/// A new instruction-set utility with the settings the registration commands use.
std::unique_ptr<install::cppinstrset::InstrSetPostInstallUtils> makeInstrSetPostInstallUtils();

}  // namespace registration::commands::detail
