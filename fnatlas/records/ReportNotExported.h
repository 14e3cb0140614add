#pragma once

#include <string>

#include "qv_libtooling/SourceLocation.h"

namespace fnatlas {

/// Fatal error 8: the implementation `functionName` is not exported.
[[noreturn]] void reportNotExported(const std::string& functionName, const qv_libtooling::SourceLocation& location,
                                    const std::string& tag);

}  // namespace fnatlas
