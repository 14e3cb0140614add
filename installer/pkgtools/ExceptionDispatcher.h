#pragma once

#include <memory>

#include "installer/pkgtools/pkgtools_export.h"
#include "qvinstall_telq/TelqUtil.h"

namespace install::kpm {

/// Translates the exception being handled into an install::kpm::Exception and throws it, after writing its lines
/// to the installer's log and its error record to `telq`. A package-manager exception is rethrown as the same
/// object; an interrupted installation always ends in InterruptedException. Returns normally only for a cancelled
/// installation of other vendors' software. Call it only from inside a catch handler (elsewhere it throws
/// std::logic_error and makes no records); without a utility in `telq` no records are made.
PKGTOOLS_EXPORT void ExceptionDispatcher(const std::unique_ptr<install::telq::TelqUtil>& telq);

}  // namespace install::kpm
