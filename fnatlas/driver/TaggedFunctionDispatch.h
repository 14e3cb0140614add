#pragma once

#include <string>
#include <vector>

#include <clang/ASTMatchers/ASTMatchFinder.h>

#include "fnatlas/tags/DoxygenTagMatchers.h"

namespace fnatlas {

/// Stands for a run of table entries `functionDecl(hasAnyDoxygenTag(tags)).bind("function")` with their callbacks:
/// one matcher for the run, whose callback runs, in order, the callbacks of the entries whose tags the function's
/// own comment holds. The same callbacks run in the same order as with one matcher an entry, and most functions,
/// which hold none of the tags, cost one evaluation instead of one an entry.
class TaggedFunctionDispatch : public clang::ast_matchers::MatchFinder::MatchCallback {
 public:
  struct Entry {
    std::vector<std::string> tags;
    clang::ast_matchers::MatchFinder::MatchCallback* callback;
  };

  explicit TaggedFunctionDispatch(const std::vector<Entry>& entries);

  /// The function declarations with any tag of the entries, bound as "function".
  clang::ast_matchers::DeclarationMatcher matcher() const;

  void run(const clang::ast_matchers::MatchFinder::MatchResult& result) override;

 private:
  struct Dispatch {
    DoxygenTagSet tags;
    clang::ast_matchers::MatchFinder::MatchCallback* callback;
  };
  std::vector<std::string> allTags_;
  std::vector<Dispatch> dispatches_;
};

}  // namespace fnatlas
