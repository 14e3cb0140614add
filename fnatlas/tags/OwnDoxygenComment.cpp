#include "fnatlas/tags/OwnDoxygenComment.h"

#include <clang/AST/ASTContext.h>
#include <clang/AST/Comment.h>
#include <clang/AST/RawCommentList.h>
#include <clang/Basic/Diagnostic.h>
#include <llvm/ADT/DenseMap.h>

#include "fnatlas/types/AstState.h"

namespace fnatlas {
namespace {

// The own comments of one AST's declarations, each parsed once: the matchers and callbacks of a scan ask for the
// same comments many times. Looking a comment up costs less than a cache would, so that is not kept.
struct ParsedOwnComments {
  llvm::DenseMap<const clang::Decl*, const clang::comments::FullComment*> parsed;
};

}  // namespace

const clang::comments::FullComment* getOwnDoxygenComment(const clang::Decl& declaration) {
  const clang::RawComment* comment = getOwnRawComment(declaration);
  return comment == nullptr ? nullptr : parseOwnDoxygenComment(declaration, *comment);
}

const clang::RawComment* getOwnRawComment(const clang::Decl& declaration) {
  return declaration.getASTContext().getRawCommentForDeclNoCache(&declaration);
}

const clang::comments::FullComment* parseOwnDoxygenComment(const clang::Decl& declaration,
                                                           const clang::RawComment& comment) {
  clang::ASTContext& context = declaration.getASTContext();
  auto [it, inserted] = astState<ParsedOwnComments>(context).parsed.try_emplace(&declaration, nullptr);
  if (inserted) {
    clang::DiagnosticsEngine& diagnostics = context.getDiagnostics();
    const bool wasSuppressed = diagnostics.getSuppressAllDiagnostics();
    diagnostics.setSuppressAllDiagnostics(true);
    it->second = comment.parse(context, nullptr, &declaration);
    diagnostics.setSuppressAllDiagnostics(wasSuppressed);
  }
  return it->second;
}

}  // namespace fnatlas
