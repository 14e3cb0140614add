#include "fnatlas/driver/OwnDoxygenComment.h"

#include <clang/AST/ASTContext.h>
#include <clang/AST/Comment.h>
#include <clang/Basic/Diagnostic.h>

namespace fnatlas {

const clang::comments::FullComment* getOwnDoxygenComment(const clang::Decl& declaration) {
  clang::ASTContext& context = declaration.getASTContext();
  clang::DiagnosticsEngine& diagnostics = context.getDiagnostics();
  const bool wasSuppressed = diagnostics.getSuppressAllDiagnostics();
  diagnostics.setSuppressAllDiagnostics(true);
  const clang::comments::FullComment* comment = context.getLocalCommentForDeclUncached(&declaration);
  diagnostics.setSuppressAllDiagnostics(wasSuppressed);
  return comment;
}

}  // namespace fnatlas
