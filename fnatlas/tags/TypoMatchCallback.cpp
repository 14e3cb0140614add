/*
 * Turns a match on a named declaration into at most one typo report. A declaration from user code
 * is selected, its own doxygen comment is scanned for unknown tags, and those are handed on
 * together with the declaration's location. Nothing is kept between matches, so each declaration
 * is judged by itself.
 */
#include "fnatlas/tags/TypoMatchCallback.h"

#include <clang/AST/ASTContext.h>
#include <clang/AST/Decl.h>

#include "fnatlas/base/DoxygenTagTable.h"
#include "fnatlas/base/ReportError.h"
#include "fnatlas/tags/DoxygenComment.h"
#include "fnatlas/tags/OwnDoxygenComment.h"
#include "fnatlas/tags/detail/BoundNode.h"

namespace fnatlas {

void TypoMatchCallback::run(const clang::ast_matchers::MatchFinder::MatchResult& result) {
  detail::runOnBoundNode<clang::NamedDecl>(
      result, "typos", "TypoMatchCallback", [](const clang::NamedDecl& declaration, const clang::ASTContext& context) {
        if (!isCheckedForTypos(declaration)) {
          return;
        }
        const clang::SourceManager& sourceManager = context.getSourceManager();
        const clang::SourceLocation location = declaration.getLocation();
        const clang::comments::FullComment* comment = getOwnDoxygenComment(declaration);
        if (comment == nullptr) {
          return;
        }
        std::vector<DoxygenTagEntry> unknown;
        collectDoxygenTags(comment, sourceManager, context.getCommentCommandTraits(), unknown);
        reportTypos(unknown, qv_libtooling::SourceLocation(location, sourceManager));
      });
}

bool isCheckedForTypos(const clang::Decl& declaration) {
  const clang::SourceLocation location = declaration.getLocation();
  // The validity test has to come first, because getFileCharacteristic needs a valid location.
  // Declarations the compiler creates itself can lack one and are skipped here.
  return location.isValid() &&
         !clang::SrcMgr::isSystem(declaration.getASTContext().getSourceManager().getFileCharacteristic(location));
}

void reportTypos(const std::vector<DoxygenTagEntry>& unknownCommands,
                 const std::optional<qv_libtooling::SourceLocation>& location) {
  std::string message;
  for (const DoxygenTagEntry& command : unknownCommands) {
    const std::string suggestion = suggestDoxygenTag(command.name);
    if (!suggestion.empty()) {
      message += "Found invalid doxygen tag: '" + command.name + "'; Did you mean: '" + suggestion + "'?\n";
    }
  }
  // A non-empty message proves that the list has at least one entry, so front() below is valid
  // even though callers may pass an empty list.
  if (!message.empty()) {
    reportError(UNRECOGNIZED_TAG, unknownCommands.front().name, message, location);
  }
}

}  // namespace fnatlas
