#pragma once

#include <string>

#include "qv_libtooling/SourceLocation.h"

namespace fnatlas::detail {

/// The location as its stream operator writes it.
std::string locationText(const qv_libtooling::SourceLocation& location);

}  // namespace fnatlas::detail
