/*
 * Turns Clang declarations into text in three forms: the plain qualified name, the name with a
 * specialization's own arguments, and a function name followed by argument texts the caller
 * supplies.
 */
#include "qv_libtooling/QualifiedNames.h"

#include <clang/AST/ASTContext.h>
#include <clang/AST/Decl.h>
#include <llvm/Support/raw_ostream.h>

namespace qv_libtooling {

std::string getFullyQualifiedFuncName(const clang::FunctionDecl& function,
                                      const std::vector<std::string>& templateArguments) {
  // Redeclarations share one canonical declaration, which is why they all give the same text.
  std::string name = getQualifiedName(*function.getCanonicalDecl());
  if (templateArguments.empty()) {
    return name;
  }
  name += '<';
  // {"int", "3"} gives "<int, 3>"; the texts are not checked against the template's parameters.
  for (std::size_t i = 0; i < templateArguments.size(); ++i) {
    if (i != 0) {
      name += ", ";
    }
    name += templateArguments[i];
  }
  name += '>';
  return name;
}

std::string getQualifiedName(const clang::NamedDecl& declaration) { return declaration.getQualifiedNameAsString(); }

std::string getFullyQualifiedName(const clang::NamedDecl& declaration) {
  std::string name;
  llvm::raw_string_ostream out(name);
  declaration.getNameForDiagnostic(out, declaration.getASTContext().getPrintingPolicy(), /*Qualified=*/true);
  out.flush();
  return name;
}

}  // namespace qv_libtooling
