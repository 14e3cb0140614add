#include "fnatlas/driver/DoxygenTagMatchers.h"

#include <clang/AST/ASTContext.h>
#include <clang/AST/Comment.h>
#include <clang/AST/CommentCommandTraits.h>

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

class HasDoxygenTagMatcher : public clang::ast_matchers::internal::MatcherInterface<clang::Decl> {
 public:
  explicit HasDoxygenTagMatcher(std::string tag) : tag_(std::move(tag)) {}

  bool matches(const clang::Decl& decl, ASTMatchFinder*, BoundNodesTreeBuilder*) const override {
    const clang::comments::FullComment* comment = getOwnDoxygenComment(decl);
    return comment != nullptr &&
           commentHasCommand(comment, tag_, decl.getASTContext().getCommentCommandTraits());
  }

 private:
  std::string tag_;
};

class HasAnyDoxygenTagMatcher : public clang::ast_matchers::internal::MatcherInterface<clang::Decl> {
 public:
  explicit HasAnyDoxygenTagMatcher(std::unordered_set<std::string> tags) : tags_(std::move(tags)) {}

  bool matches(const clang::Decl& decl, ASTMatchFinder*, BoundNodesTreeBuilder*) const override {
    const clang::comments::FullComment* comment = getOwnDoxygenComment(decl);
    if (comment == nullptr) {
      return false;
    }
    const clang::comments::CommandTraits& traits = decl.getASTContext().getCommentCommandTraits();
    for (const std::string& tag : tags_) {
      if (commentHasCommand(comment, tag, traits)) {
        return true;
      }
    }
    return false;
  }

 private:
  std::unordered_set<std::string> tags_;
};

}  // namespace

clang::ast_matchers::internal::Matcher<clang::Decl> hasDoxygenTag(std::string tag) {
  return clang::ast_matchers::internal::makeMatcher(new HasDoxygenTagMatcher(std::move(tag)));
}

clang::ast_matchers::internal::Matcher<clang::Decl> hasAnyDoxygenTag(std::unordered_set<std::string> tags) {
  return clang::ast_matchers::internal::makeMatcher(new HasAnyDoxygenTagMatcher(std::move(tags)));
}

}  // namespace fnatlas
