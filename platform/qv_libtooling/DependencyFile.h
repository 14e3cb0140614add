#pragma once

#include "qv_libtooling/qvqv_libtooling_export.h"

#include <string>
#include <unordered_map>

namespace qv_libtooling {

/// Writes a make dependency file with one rule per target of `dependencies` (target -> prerequisite),
/// targets and their prerequisites in sorted order; an empty map gives an empty file and an empty path
/// writes nothing. Returns false when the file cannot be written.
QVQV_LIBTOOLING_EXPORT bool createDependencyFile(std::string path,
                                                 const std::unordered_multimap<std::string, std::string>& dependencies);

}  // namespace qv_libtooling
