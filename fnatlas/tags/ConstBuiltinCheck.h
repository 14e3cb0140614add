#pragma once

#include <optional>
#include <string>
#include <vector>

#include "qv_libtooling/SourceLocation.h"

namespace clang {
class FunctionDecl;
class ParmVarDecl;
}  // namespace clang

namespace fnatlas {

struct VariantCheckContext;

/// Per-signature check of BUILTIN_IS_CONST (the GNU const attribute): a constexpr or consteval implementation,
/// or a marked one whose parameters and template arguments pass, gets the may-have-side-effects flag false.
///
/// A marked declaration that breaks the rule is fatal error CONST_BUILTIN_WITH_INVALID_ARG (27).
void checkIsConstBuiltin(const VariantCheckContext& context);

/// False when the declaration does not carry the const attribute; true when it does and its template arguments
/// (only 23 fixed spellings) and parameters (arithmetic, boolean or character types, or a bare template
/// parameter) pass; does not return when it carries it and fails.
bool checkIsConstParameters(const clang::FunctionDecl& function, const std::vector<std::string>& templateArguments);

/// Where a report about the parameter points: the start of the parameter, else of the function, else nowhere.
std::optional<qv_libtooling::SourceLocation> getParameterLocation(const clang::FunctionDecl& function,
                                                                  const clang::ParmVarDecl& parameter);

}  // namespace fnatlas
