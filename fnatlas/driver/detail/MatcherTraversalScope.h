#pragma once

#include <vector>

#include <clang/AST/ASTContext.h>

namespace fnatlas::detail {

/// The top-level declarations the scan's matchers walk, in order: all of them but the standard library's blocks of
/// namespace std, in which no match callback can find anything.
std::vector<clang::Decl*> matcherTraversalScope(clang::ASTContext& context);

}  // namespace fnatlas::detail
