#pragma once

#include <ostream>

#include "installer/pkgtools/Exception.h"
#include "installer/pkgtools/InstallerOptions.h"
#include "installer/pkgtools/pkgtools_export.h"

namespace install::kpm {

/// Writes the user's "kpm:errors" catalog message for `exception` to `out` as UTF-8, filled from the exception and
/// the run's `options`, followed for product-list codes by one line per product (spaces as underscores). Codes
/// without a user message write nothing. Catalog and conversion failures pass on to the caller.
PKGTOOLS_EXPORT void outputMessageForPackageManagerException(std::ostream& out, const Exception& exception,
                                                             const InstallerOptions& options);

}  // namespace install::kpm
