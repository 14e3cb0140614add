#pragma once

#include <memory>
#include <string>
#include <vector>

#include <clang/AST/ASTContext.h>
#include <clang/AST/Decl.h>
#include <clang/Frontend/ASTUnit.h>
#include <clang/Tooling/Tooling.h>
#include <gtest/gtest.h>

#include "fnatlas/driver/DoxygenTagTable.h"
#include "fnatlas/tags/DoxygenComment.h"

namespace fnatlas::testing {

/// A C++ source parsed in memory the way a scan parses it: every known tag declared as a comment block command.
class ParsedSource {
public:
  explicit ParsedSource(const std::string& code) {
    std::vector<std::string> args{"-std=c++17", "-resource-dir=" FNATLAS_CLANG_RESOURCE_DIR};
    for (const DoxygenTagInfo& tag : doxygenTagTable()) {
      args.push_back("-fcomment-block-commands=" + tag.name);
    }
    unit_ = clang::tooling::buildASTFromCodeWithArgs(code, args, "input.cc");
    if (!unit_) {
      ADD_FAILURE() << "the source does not parse";
      return;
    }
    registerDoxygenTags(context());
  }

  clang::ASTContext& context() { return unit_->getASTContext(); }

  /// The first function of the translation unit with the given name.
  const clang::FunctionDecl& function(const std::string& name) {
    for (const clang::Decl* decl : context().getTranslationUnitDecl()->decls()) {
      if (const auto* function = llvm::dyn_cast<clang::FunctionDecl>(decl);
          function != nullptr && function->getNameAsString() == name) {
        return *function;
      }
    }
    ADD_FAILURE() << "no function " << name;
    std::abort();
  }

  /// The doxygen comment attached to the function itself.
  const clang::comments::FullComment* comment(const std::string& name) {
    return context().getLocalCommentForDeclUncached(&function(name));
  }

  /// The function's comment as the tag handlers read it.
  ParsedDoxygenComment tags(const std::string& name) {
    return parseDoxygenComment(comment(name), context().getSourceManager(), context().getCommentCommandTraits());
  }

private:
  std::unique_ptr<clang::ASTUnit> unit_;
};

} // namespace fnatlas::testing
