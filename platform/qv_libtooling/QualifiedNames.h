#pragma once

#include "qv_libtooling/qvqv_libtooling_export.h"

#include <string>
#include <vector>

namespace clang {
class FunctionDecl;
class NamedDecl;
}  // namespace clang

namespace qv_libtooling {

/// The function's enclosing namespaces and classes and its name joined by "::" (no leading "::"), followed
/// by "<" + the given template-argument texts joined by ", " + ">" when the list is not empty.
///
/// All declarations of one function or function template give the same text.
QVQV_LIBTOOLING_EXPORT std::string getFullyQualifiedFuncName(const clang::FunctionDecl& function,
                                                             const std::vector<std::string>& templateArguments);

/// The declaration's name with its enclosing namespaces and classes, as Clang's qualified name.
QVQV_LIBTOOLING_EXPORT std::string getQualifiedName(const clang::NamedDecl& declaration);

/// The qualified name that also spells the template arguments of a class template specialization.
QVQV_LIBTOOLING_EXPORT std::string getFullyQualifiedName(const clang::NamedDecl& declaration);

}  // namespace qv_libtooling
