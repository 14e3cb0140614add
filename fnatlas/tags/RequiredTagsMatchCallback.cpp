/*
 * Checks the tag combinations in a function's comment against a lookup built from a tag table. The
 * constructor fills requirements_, which run then only reads. run reduces the parsed comment to
 * its distinct tag names and hands each name with an entry in requirements_ to checkRequirements.
 * That helper returns when one alternative is wholly present and otherwise raises a fatal error,
 * so at most one violation is reported per run.
 */
#include "fnatlas/tags/RequiredTagsMatchCallback.h"

#include <clang/AST/ASTContext.h>
#include <clang/AST/Decl.h>

#include <algorithm>
#include <set>

#include "fnatlas/base/DoxygenTagTable.h"
#include "fnatlas/base/ReportError.h"
#include "fnatlas/tags/DoxygenComment.h"
#include "fnatlas/tags/OwnDoxygenComment.h"
#include "fnatlas/tags/detail/BoundNode.h"

namespace fnatlas {
namespace {

using Alternative = std::vector<std::string>;

void checkRequirements(const std::set<std::string>& present, const std::string& tag,
                       const std::vector<Alternative>& alternatives, const qv_libtooling::SourceLocation& location) {
  const auto isPresent = [&present](const std::string& name) { return present.contains(name); };
  // An alternative counts when all its tags are present, and an empty list of alternatives means
  // no requirement. With present {a, b} and alternatives {c} and {b, d}, neither is complete, and
  // d is reported as missing.
  if (alternatives.empty() || std::any_of(alternatives.begin(), alternatives.end(), [&](const Alternative& tags) {
        return std::all_of(tags.begin(), tags.end(), isPresent);
      })) {
    return;
  }
  const Alternative& last = alternatives.back();
  // The dereference is valid because the last alternative has failed the test above and so holds
  // at least one absent tag.
  const std::string& missing = *std::find_if_not(last.begin(), last.end(), isPresent);
  reportError(PARENT_TAG_NOT_FOUND, tag,
              "Missing required doxygen tag: '" + missing + "'; For doxygen tag: '" + tag + "'.\n", location);
}

}  // namespace

RequiredTagsMatchCallback::RequiredTagsMatchCallback(std::span<const DoxygenTagInfo> tagTable) {
  for (const DoxygenTagInfo& tag : tagTable) {
    requirements_.try_emplace(tag.name, tag.parentAlternatives);
  }
}

void RequiredTagsMatchCallback::run(const clang::ast_matchers::MatchFinder::MatchResult& result) {
  detail::runOnBoundNode<clang::FunctionDecl>(
      result, "function", "RequiredTagsMatchCallback",
      [this](const clang::FunctionDecl& function, const clang::ASTContext& context) {
        const clang::SourceManager& sourceManager = context.getSourceManager();
        const qv_libtooling::SourceLocation location(function.getLocation(), sourceManager);
        const ParsedDoxygenComment tags =
            parseDoxygenComment(getOwnDoxygenComment(function), sourceManager, context.getCommentCommandTraits());
        std::set<std::string> present;
        for (const auto& entry : tags) {
          present.insert(entry.first);
        }
        // The set iterates in sorted order, so of several violations the one of the alphabetically
        // first tag is reported.
        for (const std::string& tag : present) {
          if (const auto requirement = requirements_.find(tag); requirement != requirements_.end()) {
            checkRequirements(present, tag, requirement->second, location);
          }
        }
      });
}

}  // namespace fnatlas
