#pragma once

#include <clang/ASTMatchers/ASTMatchFinder.h>

#include "fnatlas/tags/detail/NoExceptionsIntoClang.h"

namespace fnatlas::detail {

/// Calls `work(node, context)` with the node of type `Node` bound under `id`, keeping exceptions out of Clang
/// (see runWithoutExceptions); a match without that node or without an AST context does nothing.
template <class Node, class Work>
void runOnBoundNode(const clang::ast_matchers::MatchFinder::MatchResult& result, const char* id,
                    const char* callbackName, Work&& work) {
  const Node* node = result.Nodes.getNodeAs<Node>(id);
  if (node == nullptr || result.Context == nullptr) {
    return;
  }
  runWithoutExceptions(callbackName, [&] { work(*node, *result.Context); });
}

}  // namespace fnatlas::detail
