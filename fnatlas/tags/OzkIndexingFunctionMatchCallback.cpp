/*
 * Creates one indexing function record per qvOzkIndexingFunction tag on a matched declaration. The
 * tags and the recorded location come from the declaration itself, while the checks look at the
 * definition when there is one. For each tag a new info object is passed through the indexing
 * checks, which complete it by way of the check context, and is then filed under the class the tag
 * names.
 */
#include "fnatlas/tags/OzkIndexingFunctionMatchCallback.h"

#include <memory>
#include <set>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include <clang/AST/ASTContext.h>
#include <clang/AST/Decl.h>

#include "fnatlas/records/BuiltinDominantType.h"
#include "fnatlas/records/OzkIndexingFunctionInfo.h"
#include "fnatlas/records/OzkIndexingOperation.h"
#include "fnatlas/records/RecordFiling.h"
#include "fnatlas/records/Records.h"
#include "fnatlas/tags/DoxygenComment.h"
#include "fnatlas/tags/OwnDoxygenComment.h"
#include "fnatlas/tags/TagLookup.h"
#include "fnatlas/tags/ValidateMultiArg.h"
#include "fnatlas/tags/ValidateString.h"
#include "fnatlas/tags/VariantCheckContext.h"
#include "fnatlas/tags/VariantCheckTable.h"
#include "fnatlas/tags/detail/BoundNode.h"
#include "fnatlas/types/ForwardDeclaration.h"

namespace fnatlas {
namespace {

/// Accepts an operation name as first argument; the class name that follows is not checked.
ValidateMultiArg operationNameValidator() {
  // The names arrive unordered and are copied into the ordered set that ValidateString is given.
  // Only one validator is listed, for the operation in first place.
  const std::unordered_set<std::string> names = ozkIndexing::getOperationNames();
  std::set<std::string> allowed(names.begin(), names.end());
  return ValidateMultiArg({std::make_shared<ValidateString>(std::move(allowed))});
}

}  // namespace

OzkIndexingFunctionMatchCallback::OzkIndexingFunctionMatchCallback(Records& records, const Options& options)
    : records_(records), options_(options) {}

void OzkIndexingFunctionMatchCallback::run(const clang::ast_matchers::MatchFinder::MatchResult& result) {
  detail::runOnBoundNode<clang::FunctionDecl>(
      result, "function", "OzkIndexingFunctionMatchCallback",
      [&](const clang::FunctionDecl& function, const clang::ASTContext& context) {
        recordIndexingFunctions(function, context);
      });
}

void OzkIndexingFunctionMatchCallback::recordIndexingFunctions(const clang::FunctionDecl& function,
                                                               const clang::ASTContext& context) {
  const clang::SourceManager& sourceManager = context.getSourceManager();
  const qv_libtooling::SourceLocation declarationLocation(function.getLocation(), sourceManager);
  const clang::FunctionDecl* implementation = &function;
  // isDefined sets `definition` to the declaration that has the body, so checks that need the body
  // can see it. Without a definition in this AST, the matched declaration is used.
  if (const clang::FunctionDecl* definition = nullptr; function.isDefined(definition)) {
    implementation = definition;
  }
  // Only fills the check context: the tags of a dominant type do not apply to indexing functions.
  BuiltinDominantType placeholderType;
  const ParsedDoxygenComment tags =
      parseDoxygenComment(getOwnDoxygenComment(function), sourceManager, context.getCommentCommandTraits());
  // At least one tag is required, each with exactly two words: the operation, then the class. That
  // makes the indexing of arguments[0] and arguments[1] below valid.
  const ParsedTagRange entries = getTagEntries(function, tags, "qvOzkIndexingFunction", {1, kUnbounded}, {2, 2},
                                               isEmptyText, operationNameValidator());
  const std::vector<std::string> noTemplateArguments;
  for (auto entry = entries.first; entry != entries.second; ++entry) {
    // Created anew for each tag so that nothing carries over: two tags naming classes A and B give
    // two separate infos, though both describe the same function.
    OzkIndexingFunctionInfo info(declarationLocation);
    const VariantCheckContext checkContext{implementation, tags, &info, placeholderType, noTemplateArguments, options_};
    // Must run before the filing below, because the checks write to `info` through the pointer in
    // the context.
    runIndexingChecks(checkContext);
    const std::vector<std::string>& arguments = entry->second.arguments;
    addIndexingFunction(records_, arguments[1], ozkIndexing::fromString(arguments[0]), info);
  }
}

}  // namespace fnatlas
