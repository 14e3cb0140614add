/*
 * Finds the comment attached to a declaration and parses it into Clang's comment tree without
 * emitting diagnostics; a declaration without a comment gives null.
 */
#include "fnatlas/driver/OwnDoxygenComment.h"

#include <clang/AST/ASTContext.h>
#include <clang/AST/Comment.h>
#include <clang/AST/RawCommentList.h>
#include <clang/Basic/Diagnostic.h>

namespace fnatlas {

const clang::comments::FullComment* getOwnDoxygenComment(const clang::Decl& declaration) {
  const clang::RawComment* comment = getOwnRawComment(declaration);
  return comment == nullptr ? nullptr : parseOwnDoxygenComment(declaration, *comment);
}

const clang::RawComment* getOwnRawComment(const clang::Decl& declaration) {
  // Looks at this very declaration, so a comment on another redeclaration is not picked up.
  return declaration.getASTContext().getRawCommentForDeclNoCache(&declaration);
}

const clang::comments::FullComment* parseOwnDoxygenComment(const clang::Decl& declaration,
                                                            const clang::RawComment& comment) {
  clang::ASTContext& context = declaration.getASTContext();
  clang::DiagnosticsEngine& diagnostics = context.getDiagnostics();
  // The engine is shared by the whole AST context, so the earlier setting is restored rather than
  // false, keeping a caller's own suppression in force.
  const bool wasSuppressed = diagnostics.getSuppressAllDiagnostics();
  diagnostics.setSuppressAllDiagnostics(true);
  const clang::comments::FullComment* parsed = comment.parse(context, nullptr, &declaration);
  diagnostics.setSuppressAllDiagnostics(wasSuppressed);
  return parsed;
}

}  // namespace fnatlas
