#include "fnatlas/driver/DoxygenTagMatchers.h"

#include <algorithm>
#include <span>
#include <vector>

#include <clang/AST/ASTContext.h>
#include <clang/AST/Comment.h>
#include <clang/AST/CommentCommandTraits.h>
#include <clang/AST/RawCommentList.h>

#include "fnatlas/driver/OwnDoxygenComment.h"

namespace fnatlas {
namespace {

using clang::ast_matchers::internal::BoundNodesTreeBuilder;
using clang::ast_matchers::internal::ASTMatchFinder;

// Depth first, children in order; a block command whose name is the tag is a hit.
bool commentHasCommand(const clang::comments::Comment* comment, const std::string& tag,
                       const clang::comments::CommandTraits& traits) {
  if (comment == nullptr) {
    return false;
  }
  // Parameter, template-parameter and verbatim commands are block commands too.
  if (const auto* command = llvm::dyn_cast<clang::comments::BlockCommandComment>(comment)) {
    const clang::comments::CommandInfo* info = traits.getCommandInfo(command->getCommandID());
    const bool hasName = info != nullptr && !llvm::StringRef(info->Name).empty();
    if (hasName ? llvm::StringRef(info->Name) == tag : tag.empty()) {
      return true;
    }
  }
  for (auto child = comment->child_begin(); child != comment->child_end(); ++child) {
    if (commentHasCommand(*child, tag, traits)) {
      return true;
    }
  }
  return false;
}

// A block command sought in comments.
class SoughtTag {
 public:
  explicit SoughtTag(std::string name)
      : name_(std::move(name)), firstHalf_(name_.substr(0, name_.size() / 2)), secondHalf_(name_.substr(name_.size() / 2)) {}

  const std::string& name() const { return name_; }

  // Clang corrects a command name one edit away from a known one, so a command parses as this tag only where the
  // raw text holds the first or the second half of the name unchanged.
  bool mayBeIn(llvm::StringRef rawText) const { return rawText.contains(firstHalf_) || rawText.contains(secondHalf_); }

 private:
  std::string name_;
  std::string firstHalf_;
  std::string secondHalf_;
};

// The declaration's own comment, parsed only when its raw text may hold one of the tags: most comments hold none
// and are never parsed.
const clang::comments::FullComment* commentThatMayHold(const clang::Decl& decl, std::span<const SoughtTag> tags) {
  const clang::RawComment* raw = getOwnRawComment(decl);
  if (raw == nullptr) {
    return nullptr;
  }
  const llvm::StringRef text = raw->getRawText(decl.getASTContext().getSourceManager());
  const bool mayHold = std::any_of(tags.begin(), tags.end(), [text](const SoughtTag& tag) { return tag.mayBeIn(text); });
  return mayHold ? parseOwnDoxygenComment(decl, *raw) : nullptr;
}

class HasDoxygenTagMatcher : public clang::ast_matchers::internal::MatcherInterface<clang::Decl> {
 public:
  explicit HasDoxygenTagMatcher(std::string tag) : tag_(std::move(tag)) {}

  bool matches(const clang::Decl& decl, ASTMatchFinder*, BoundNodesTreeBuilder*) const override {
    const clang::comments::FullComment* comment = commentThatMayHold(decl, std::span(&tag_, 1));
    return comment != nullptr &&
           commentHasCommand(comment, tag_.name(), decl.getASTContext().getCommentCommandTraits());
  }

 private:
  SoughtTag tag_;
};

class HasAnyDoxygenTagMatcher : public clang::ast_matchers::internal::MatcherInterface<clang::Decl> {
 public:
  explicit HasAnyDoxygenTagMatcher(const std::unordered_set<std::string>& tags) : tags_(tags.begin(), tags.end()) {}

  bool matches(const clang::Decl& decl, ASTMatchFinder*, BoundNodesTreeBuilder*) const override {
    const clang::comments::FullComment* comment = commentThatMayHold(decl, tags_);
    if (comment == nullptr) {
      return false;
    }
    const clang::comments::CommandTraits& traits = decl.getASTContext().getCommentCommandTraits();
    return std::any_of(tags_.begin(), tags_.end(),
                       [&](const SoughtTag& tag) { return commentHasCommand(comment, tag.name(), traits); });
  }

 private:
  std::vector<SoughtTag> tags_;
};

}  // namespace

clang::ast_matchers::internal::Matcher<clang::Decl> hasDoxygenTag(std::string tag) {
  return clang::ast_matchers::internal::makeMatcher(new HasDoxygenTagMatcher(std::move(tag)));
}

clang::ast_matchers::internal::Matcher<clang::Decl> hasAnyDoxygenTag(std::unordered_set<std::string> tags) {
  return clang::ast_matchers::internal::makeMatcher(new HasAnyDoxygenTagMatcher(tags));
}

}  // namespace fnatlas
