#pragma once

#include <optional>
#include <string>

#include "fnatlas/base/ErrorCode.h"
#include "qv_libtooling/SourceLocation.h"

namespace fnatlas::detail {

/// Writes the JSON error record to the JSON document of the global options; used only by reportError.
void writeErrorJson(ErrorCode code, const std::string& tag,
                    const std::optional<qv_libtooling::SourceLocation>& location);

}  // namespace fnatlas::detail
