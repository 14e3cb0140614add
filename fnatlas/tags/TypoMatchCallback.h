#pragma once

#include <clang/ASTMatchers/ASTMatchFinder.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "fnatlas/tags/ParsedTag.h"

namespace fnatlas {

/// Reports misspelt tags in the comment of every named declaration of the user's files (bound as "typos"),
/// naming the nearest known tag; a translation-unit match (bound as "translationUnit") does nothing.
class TypoMatchCallback : public clang::ast_matchers::MatchFinder::MatchCallback {
 public:
  /// `tagNames`: every known tag name. Suggestions come from the tag table itself, so the set is not kept.
  explicit TypoMatchCallback(const std::set<std::string>& /*tagNames*/) {}
  void run(const clang::ast_matchers::MatchFinder::MatchResult& result) override;
};

/// True for a declaration the typo check reads: its location is valid and outside system headers.
bool isCheckedForTypos(const clang::Decl& declaration);

/// Fatal error UNRECOGNIZED_TAG with one line per unknown command that has a suggestion, naming the first
/// command as causing tag; returns when no command has a suggestion.
void reportTypos(const std::vector<DoxygenTagEntry>& unknownCommands,
                 const std::optional<qv_libtooling::SourceLocation>& location);

}  // namespace fnatlas
