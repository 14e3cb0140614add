#pragma once

#include "qvfoundation_log/diagnostic_logger.h"

namespace install::progress_meter::detail {

/// Severity of the facade's diagnostic records.
inline constexpr foundation::log::severity_type kDiagnosticSeverity = 8;

/// The facade's process-wide diagnostic channel "install::progress_meter::ProgressMeter", created when the
/// library is loaded.
const foundation::log::basic_diagnostic_logger<char>& diagnosticChannel();

}  // namespace install::progress_meter::detail
