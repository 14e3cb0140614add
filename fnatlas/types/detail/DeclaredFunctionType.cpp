/*
 * Unwraps a function's declared type to its function type node, looking through sugar such as a
 * typedef or an attribute when one covers it.
 */
#include "fnatlas/types/detail/DeclaredFunctionType.h"

#include <clang/AST/Decl.h>
#include <clang/AST/Type.h>

namespace fnatlas::detail {

const clang::FunctionType* getDeclaredFunctionType(const clang::FunctionDecl& function) {
  const clang::Type* declared = function.getType().getTypePtr();
  if (const auto* functionType = llvm::dyn_cast<clang::FunctionType>(declared)) {
    return functionType;
  }
  return llvm::dyn_cast<clang::FunctionType>(declared->getUnqualifiedDesugaredType());
}

}  // namespace fnatlas::detail
