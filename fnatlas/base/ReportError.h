#pragma once

#include <optional>
#include <string>

#include "fnatlas/base/ErrorCode.h"
#include "qv_libtooling/SourceLocation.h"

namespace fnatlas {

/// The one-line error text (no final line break): "file(line): error NAME:  tag: message" with a location,
/// "Error NAME: tag: message" without; an empty tag leaves out "tag: ".
std::string formatErrorMessage(ErrorCode code, const std::string& tag, const std::string& message,
                               const std::optional<qv_libtooling::SourceLocation>& location = std::nullopt);

/// Prints the error text to standard error and ends the process with the code as exit status.
///
/// Without FNATLAS_NO_TERMINATE the process ends at once, running no exit handlers; with it (any value) the
/// JSON error record is written first and the process exits normally.
[[noreturn]] void reportError(ErrorCode code, const std::string& tag, const std::string& message,
                              const std::optional<qv_libtooling::SourceLocation>& location = std::nullopt);

}  // namespace fnatlas
