#pragma once

#include "qv_libtooling/qvqv_libtooling_export.h"

#include <functional>
#include <string>

namespace clang {
class CXXRecordDecl;
}  // namespace clang

namespace qv_libtooling {

/// Compares a base class's fully qualified name (first) with the name asked for (second).
using NameComparison = std::function<bool(const std::string&, const std::string&)>;

/// Called with a description of a class in the hierarchy that has no definition; its result stands for
/// whether that class derives from the base.
using IncompleteClassHandler = std::function<bool(const std::string&)>;

/// True when `cls` publicly derives, directly or indirectly, from a class whose name matches `baseName`: a path
/// through a private or protected base does not count, since the base is then not reachable from outside.
///
/// A null class gives false. Dependent bases that name no class are skipped.
QVQV_LIBTOOLING_EXPORT bool isDerivedFrom(const clang::CXXRecordDecl* cls, const std::string& baseName,
                                          const NameComparison& namesMatch,
                                          const IncompleteClassHandler& onIncompleteClass);

}  // namespace qv_libtooling
