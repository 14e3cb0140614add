#pragma once

#include <clang/ASTMatchers/ASTMatchFinder.h>

#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace fnatlas {

struct DoxygenTagInfo;

/// Checks that every tag in a function's comment (bound as "function") comes with one of its alternatives of
/// required tags; a missing one is fatal error PARENT_TAG_NOT_FOUND.
class RequiredTagsMatchCallback : public clang::ast_matchers::MatchFinder::MatchCallback {
 public:
  /// Takes each tag's alternatives from the table; a repeated name keeps its first entry.
  explicit RequiredTagsMatchCallback(std::span<const DoxygenTagInfo> tagTable);
  void run(const clang::ast_matchers::MatchFinder::MatchResult& result) override;

 private:
  std::unordered_map<std::string, std::vector<std::vector<std::string>>> requirements_;
};

}  // namespace fnatlas
