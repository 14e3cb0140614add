#pragma once

#include <string>
#include <vector>

#include <clang/ASTMatchers/ASTMatchersInternal.h>
#include <llvm/ADT/StringRef.h>

namespace fnatlas {

/// The names of the block commands in the declaration's own doxygen comment (see getOwnDoxygenComment), depth first
/// in order, a command without a name as an empty text; none when it has no comment. Inline commands are not listed.
std::vector<llvm::StringRef> ownBlockCommandNames(const clang::Decl& declaration);

/// Block commands sought in the own comments of declarations.
class DoxygenTagSet {
 public:
  explicit DoxygenTagSet(const std::vector<std::string>& tags);

  /// True when the declaration's own doxygen comment holds one of the tags as a block command. A comment whose raw
  /// text cannot hold any of them is not parsed; others are parsed once (see getOwnDoxygenComment). Inline commands
  /// never count.
  bool heldBy(const clang::Decl& declaration) const;
  /// True when one of `commandNames` (as ownBlockCommandNames gives them) is one of the tags.
  bool heldIn(const std::vector<llvm::StringRef>& commandNames) const;

 private:
  struct SoughtTag {
    explicit SoughtTag(std::string tagName);
    std::string name;
    std::string firstHalf;
    std::string secondHalf;
  };
  std::vector<SoughtTag> tags_;
};

/// Matches a declaration whose own doxygen comment holds the block command `tag` (see DoxygenTagSet::heldBy).
clang::ast_matchers::internal::Matcher<clang::Decl> hasDoxygenTag(std::string tag);

/// Matches a declaration whose own doxygen comment holds any of the block commands in `tags`.
clang::ast_matchers::internal::Matcher<clang::Decl> hasAnyDoxygenTag(const std::vector<std::string>& tags);

}  // namespace fnatlas
