#pragma once

#include <clang/ASTMatchers/ASTMatchFinder.h>

namespace fnatlas {

/// Registers, for a class, struct, union or enum named like a special type (bound as "decl"), the spelling of
/// its canonical type; class template patterns are skipped.
class AliasDeclMatchCallback : public clang::ast_matchers::MatchFinder::MatchCallback {
 public:
  void run(const clang::ast_matchers::MatchFinder::MatchResult& result) override;
};

/// Registers, for a typedef or alias declaration named like a special type (bound as "type"), the spellings of
/// its own canonical type and of the aliased type's.
class AliasTypeMatchCallback : public clang::ast_matchers::MatchFinder::MatchCallback {
 public:
  void run(const clang::ast_matchers::MatchFinder::MatchResult& result) override;
};

}  // namespace fnatlas
