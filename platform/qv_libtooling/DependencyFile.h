#pragma once

#include "qv_libtooling/qvqv_libtooling_export.h"

#include <string>
#include <unordered_map>

namespace qv_libtooling {

/// The text of a make dependency file with one rule per target of `dependencies` (target -> prerequisite), targets
/// and their prerequisites in sorted order; an empty map gives an empty text. For a caller that writes the file
/// together with other files.
QVQV_LIBTOOLING_EXPORT std::string dependencyFileText(
    const std::unordered_multimap<std::string, std::string>& dependencies);

/// Writes dependencyFileText(dependencies) as the make dependency file `path`, leaving a file that already holds
/// that text untouched; an empty path writes nothing. Returns false when the file cannot be written.
QVQV_LIBTOOLING_EXPORT bool createDependencyFile(std::string path,
                                                 const std::unordered_multimap<std::string, std::string>& dependencies);

}  // namespace qv_libtooling
