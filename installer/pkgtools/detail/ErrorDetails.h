#pragma once

#include <string>

#include "installer/pkgtools/ErrorCode.h"

namespace install::kpm::detail {

/// Texts and exit status that logs and telemetry report for one error code.
struct ErrorDetails {
  std::string primaryErrorMessage;
  std::string secondaryErrorMessage;
  std::string telqErrorCode;
  int telqExitStatusCode;
};

/// The row of `code` in the error table, or the defaults for a code without a row
/// ("KPM unknown exception", "", "3600", -2). The table is constant after library load; safe on any thread.
const ErrorDetails& lookupErrorDetails(ErrorCode code);

}  // namespace install::kpm::detail
