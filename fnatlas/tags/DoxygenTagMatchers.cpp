/*
 * Finds out whether a declaration's own doxygen comment holds one of a set of block commands, and
 * offers that test as AST matchers. The matchers wrap a DoxygenTagSet, whose heldBy first searches
 * the raw text for halves of the tag names and parses the comment only if one turns up. The names
 * gathered from the parsed tree then decide the result.
 */
#include "fnatlas/tags/DoxygenTagMatchers.h"

#include <algorithm>
#include <vector>

#include <clang/AST/ASTContext.h>
#include <clang/AST/Comment.h>
#include <clang/AST/CommentCommandTraits.h>
#include <clang/AST/RawCommentList.h>

#include "fnatlas/tags/OwnDoxygenComment.h"

namespace fnatlas {
namespace {

using clang::ast_matchers::internal::ASTMatchFinder;
using clang::ast_matchers::internal::BoundNodesTreeBuilder;

// Depth first, children in order. Parameter, template-parameter and verbatim commands are block commands too.
void collectBlockCommandNames(const clang::comments::Comment* comment, const clang::comments::CommandTraits& traits,
                              std::vector<llvm::StringRef>& names) {
  // Lets callers pass on the result of a comment lookup unchecked: no comment gives an empty list.
  if (comment == nullptr) {
    return;
  }
  if (const auto* command = llvm::dyn_cast<clang::comments::BlockCommandComment>(comment)) {
    // A command without registered information still takes its place in the list, under an empty
    // name. The names are views, not copies, and must not be used after the AST context is gone.
    const clang::comments::CommandInfo* info = traits.getCommandInfo(command->getCommandID());
    names.push_back(info != nullptr ? llvm::StringRef(info->Name) : llvm::StringRef());
  }
  for (auto child = comment->child_begin(); child != comment->child_end(); ++child) {
    collectBlockCommandNames(*child, traits, names);
  }
}

std::vector<llvm::StringRef> blockCommandNames(const clang::comments::FullComment* comment,
                                               const clang::ASTContext& context) {
  std::vector<llvm::StringRef> names;
  collectBlockCommandNames(comment, context.getCommentCommandTraits(), names);
  return names;
}

class HasAnyDoxygenTagMatcher : public clang::ast_matchers::internal::MatcherInterface<clang::Decl> {
 public:
  explicit HasAnyDoxygenTagMatcher(DoxygenTagSet tags) : tags_(std::move(tags)) {}

  bool matches(const clang::Decl& decl, ASTMatchFinder*, BoundNodesTreeBuilder*) const override {
    return tags_.heldBy(decl);
  }

 private:
  DoxygenTagSet tags_;
};

}  // namespace

// The halves are cut from the member, not from the moved-from parameter, so name must stay
// declared first in the struct. "qvClassName" has 11 characters and splits into "qvCla" and
// "ssName"; a one-letter name has an empty first half, which every text contains, so it filters
// nothing.
DoxygenTagSet::SoughtTag::SoughtTag(std::string tagName)
    : name(std::move(tagName)), firstHalf(name.substr(0, name.size() / 2)), secondHalf(name.substr(name.size() / 2)) {}

DoxygenTagSet::DoxygenTagSet(const std::vector<std::string>& tags) : tags_(tags.begin(), tags.end()) {}

bool DoxygenTagSet::heldBy(const clang::Decl& declaration) const {
  const clang::RawComment* raw = getOwnRawComment(declaration);
  if (raw == nullptr) {
    return false;
  }
  // Clang corrects a command name one edit away from a known one, so a command parses as a tag only where the raw
  // text holds the first or the second half of its name unchanged. Most comments hold none and are never parsed.
  const clang::ASTContext& context = declaration.getASTContext();
  const llvm::StringRef text = raw->getRawText(context.getSourceManager());
  // A single edit leaves one half intact: "qvClassNme" still contains "qvCla". A half may also
  // occur in ordinary prose, so a hit only means that the comment is worth parsing.
  const bool mayHold = std::any_of(tags_.begin(), tags_.end(), [text](const SoughtTag& tag) {
    return text.contains(tag.firstHalf) || text.contains(tag.secondHalf);
  });
  if (!mayHold) {
    return false;
  }
  return heldIn(blockCommandNames(parseOwnDoxygenComment(declaration, *raw), context));
}

bool DoxygenTagSet::heldIn(const std::vector<llvm::StringRef>& commandNames) const {
  return std::any_of(commandNames.begin(), commandNames.end(), [this](llvm::StringRef name) {
    return std::any_of(tags_.begin(), tags_.end(), [name](const SoughtTag& tag) { return name == tag.name; });
  });
}

// Applies no text filter, as there are no sought tags to filter by; the result can be given to
// heldIn of several sets.
std::vector<llvm::StringRef> ownBlockCommandNames(const clang::Decl& declaration) {
  return blockCommandNames(getOwnDoxygenComment(declaration), declaration.getASTContext());
}

clang::ast_matchers::internal::Matcher<clang::Decl> hasDoxygenTag(std::string tag) {
  return hasAnyDoxygenTag({std::move(tag)});
}

clang::ast_matchers::internal::Matcher<clang::Decl> hasAnyDoxygenTag(const std::vector<std::string>& tags) {
  // The matcher takes ownership of the new object through reference counting, so it is not deleted
  // here.
  return clang::ast_matchers::internal::makeMatcher(new HasAnyDoxygenTagMatcher(DoxygenTagSet(tags)));
}

}  // namespace fnatlas
