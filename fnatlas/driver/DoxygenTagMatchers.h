#pragma once

#include <string>
#include <unordered_set>

#include <clang/ASTMatchers/ASTMatchersInternal.h>

namespace fnatlas {

/// Matches a declaration whose own doxygen comment holds the block command `tag`.
/// A comment whose raw text cannot hold the tag is not parsed; others are parsed anew at every evaluation. Inline
/// commands never match.
clang::ast_matchers::internal::Matcher<clang::Decl> hasDoxygenTag(std::string tag);

/// Matches a declaration whose own doxygen comment holds any of the block commands in `tags`.
clang::ast_matchers::internal::Matcher<clang::Decl> hasAnyDoxygenTag(std::unordered_set<std::string> tags);

}  // namespace fnatlas
