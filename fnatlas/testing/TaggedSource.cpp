/*
 * Joins ParsedSource to the tag code, for reading one function's tags or running a callback on the
 * functions that carry a tag.
 */
#include "fnatlas/testing/TaggedSource.h"

#include <clang/AST/ASTContext.h>
#include <clang/ASTMatchers/ASTMatchers.h>

#include "fnatlas/tags/DoxygenTagMatchers.h"

namespace fnatlas::testing {

ParsedDoxygenComment tagsOf(const ParsedSource& source, std::string_view functionName) {
  const clang::ASTContext& context = source.context();
  // The traits must come from this source's context, where ParsedSource registered the tags.
  return parseDoxygenComment(source.comment(functionName), context.getSourceManager(),
                             context.getCommentCommandTraits());
}

void runOnTaggedFunctions(const ParsedSource& source, const std::string& tag,
                          clang::ast_matchers::MatchFinder::MatchCallback& callback) {
  source.run(clang::ast_matchers::functionDecl(hasDoxygenTag(tag)).bind("function"), callback);
}

}  // namespace fnatlas::testing
