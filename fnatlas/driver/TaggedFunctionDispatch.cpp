/*
 * Folds several tag entries into one function matcher and sorts each hit out again at run time.
 * The constructor gathers the tags that matcher() is built from, and run() reads the function's
 * command names once and tests every entry against them.
 */
#include "fnatlas/driver/TaggedFunctionDispatch.h"

#include <clang/AST/Decl.h>
#include <clang/ASTMatchers/ASTMatchers.h>

namespace fnatlas {

TaggedFunctionDispatch::TaggedFunctionDispatch(const std::vector<Entry>& entries) {
  for (const Entry& entry : entries) {
    allTags_.insert(allTags_.end(), entry.tags.begin(), entry.tags.end());
    dispatches_.push_back(Dispatch{DoxygenTagSet(entry.tags), entry.callback});
  }
}

clang::ast_matchers::DeclarationMatcher TaggedFunctionDispatch::matcher() const {
  // The bound name must stay the one run() looks up; with another, run() would return without
  // calling a callback.
  return clang::ast_matchers::functionDecl(hasAnyDoxygenTag(allTags_)).bind("function");
}

void TaggedFunctionDispatch::run(const clang::ast_matchers::MatchFinder::MatchResult& result) {
  const auto* function = result.Nodes.getNodeAs<clang::FunctionDecl>("function");
  if (function == nullptr) {
    return;
  }
  const std::vector<llvm::StringRef> commandNames = ownBlockCommandNames(*function);
  for (const Dispatch& dispatch : dispatches_) {
    if (dispatch.tags.heldIn(commandNames)) {
      dispatch.callback->run(result);
    }
  }
}

}  // namespace fnatlas
