#include "fnatlas/driver/detail/MatcherTraversalScope.h"

#include <algorithm>

#include <clang/AST/DeclCXX.h>
#include <clang/Basic/SourceManager.h>
#include <clang/Basic/SourceManagerInternals.h>
#include <llvm/ADT/DenseSet.h>

namespace fnatlas::detail {
namespace {

// Why a block of namespace std that lies wholly in system-header text can be left out:
// - Clang keeps no comment of system-header text (unless -fretain-comments-from-system-headers, which turns this
//   off), so the tag matchers find no tag there; the typo check skips system headers itself.
// - The type-alias matchers look for product names (kqArray, fl::uchar, ...), which the standard library does not
//   declare and a program may not add to namespace std.
// - A file read from a system header is a system header too, and the matchers walk each block lexically: nothing of
//   the block can come from user text, except through a line marker that turns the rest of a file back into user
//   code. Files holding such a marker, and every file that includes them, keep all their blocks.
// Blocks of namespace std in user text (specializations, a user header reopening std) are walked as before.

// The files whose text, or the text of a file they include, is partly user code by a line marker.
llvm::DenseSet<clang::FileID> filesReachingUserLineMarkers(clang::SourceManager& sourceManager) {
  llvm::DenseSet<clang::FileID> reaching;
  if (!sourceManager.hasLineTable()) {
    return reaching;
  }
  for (const auto& [file, entries] : sourceManager.getLineTable()) {
    const bool marksUserCode = std::any_of(entries.begin(), entries.end(), [](const clang::LineEntry& entry) {
      return !clang::SrcMgr::isSystem(entry.FileKind);
    });
    if (!marksUserCode) {
      continue;
    }
    for (clang::FileID current = file; current.isValid() && reaching.insert(current).second;) {
      const clang::SourceLocation includedAt = sourceManager.getIncludeLoc(current);
      current = includedAt.isValid() ? sourceManager.getFileID(includedAt) : clang::FileID();
    }
  }
  return reaching;
}

bool isSystemHeaderBlockOfStd(const clang::Decl& declaration, const clang::SourceManager& sourceManager,
                              const llvm::DenseSet<clang::FileID>& reachingUserCode) {
  const auto* block = llvm::dyn_cast<clang::NamespaceDecl>(&declaration);
  if (block == nullptr || !block->getDeclName().isIdentifier() || block->getName() != "std") {
    return false;
  }
  const clang::SourceLocation begin = sourceManager.getExpansionLoc(block->getBeginLoc());
  const clang::SourceLocation end = sourceManager.getExpansionLoc(block->getRBraceLoc());
  if (begin.isInvalid() || end.isInvalid()) {
    return false;
  }
  const clang::FileID file = sourceManager.getFileID(begin);
  return file == sourceManager.getFileID(end) && !reachingUserCode.contains(file) &&
         clang::SrcMgr::isSystem(sourceManager.getFileCharacteristic(begin)) &&
         clang::SrcMgr::isSystem(sourceManager.getFileCharacteristic(end));
}

}  // namespace

std::vector<clang::Decl*> matcherTraversalScope(clang::ASTContext& context) {
  clang::TranslationUnitDecl* unit = context.getTranslationUnitDecl();
  if (context.getLangOpts().RetainCommentsFromSystemHeaders) {
    return {unit};
  }
  clang::SourceManager& sourceManager = context.getSourceManager();
  const llvm::DenseSet<clang::FileID> reachingUserCode = filesReachingUserLineMarkers(sourceManager);
  std::vector<clang::Decl*> scope;
  for (clang::Decl* declaration : unit->decls()) {
    if (!isSystemHeaderBlockOfStd(*declaration, sourceManager, reachingUserCode)) {
      scope.push_back(declaration);
    }
  }
  return scope;
}

}  // namespace fnatlas::detail
