/*
 * Spells the return type as a list of at most one text, trying the cheapest reliable form first:
 * nothing for void, the canonical name for a non-dependent type, then substitution, then a
 * decltype expression.
 */
#include "fnatlas/types/OutputTypeNames.h"

#include <stdexcept>

#include <clang/AST/ASTContext.h>
#include <clang/AST/Decl.h>

#include "fnatlas/types/DecltypeAmbiguity.h"
#include "fnatlas/types/TypeSpelling.h"
#include "fnatlas/types/detail/DeclaredFunctionType.h"

namespace fnatlas {

std::vector<std::string> getOutputTypeNames(const clang::FunctionDecl* implementation,
                                            const std::string& implementationExpression,
                                            const std::vector<std::string>& templateArguments) {
  const clang::ASTContext& context = implementation->getASTContext();
  const clang::QualType returnType = detail::getDeclaredFunctionType(*implementation)->getReturnType();
  const clang::QualType canonical = returnType.getCanonicalType();
  // The canonical type makes an alias of void count as void. A dependent type that becomes void
  // only through its template arguments still gives one text.
  if (canonical->isVoidType()) {
    return {};
  }
  if (!canonical->isDependentType()) {
    return {canonical.getAsString(context.getPrintingPolicy())};
  }
  try {
    return {substituteTemplateArguments(returnType, context, templateArguments)};
  } catch (const std::invalid_argument& unsupported) {
    // This must precede the fallback, because decltype of an overloaded function's address would
    // not name one type.
    checkDecltypeUnambiguous(
        implementation, templateArguments,
        std::string("Cannot determine the return type of template function.\n") + unsupported.what());
    return {"::CalderWyn::builtin::fnatlas::GetReturnType<decltype(&" + implementationExpression + ")>::type"};
  }
}

}  // namespace fnatlas
