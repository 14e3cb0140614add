#pragma once

#include <clang/ASTMatchers/ASTMatchFinder.h>

#include <string>
#include <string_view>

#include "fnatlas/tags/DoxygenComment.h"
#include "fnatlas/testing/ParsedSource.h"

namespace fnatlas::testing {

/// The comment of the function of that qualified name in `source`, as the tag handlers read it.
ParsedDoxygenComment tagsOf(const ParsedSource& source, std::string_view functionName);

/// Runs the callback on the functions of `source` whose own comment carries the tag, bound as "function".
void runOnTaggedFunctions(const ParsedSource& source, const std::string& tag,
                          clang::ast_matchers::MatchFinder::MatchCallback& callback);

}  // namespace fnatlas::testing
