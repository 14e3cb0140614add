#pragma once

#include <clang/AST/ASTContext.h>
#include <clang/ASTMatchers/ASTMatchFinder.h>
#include <clang/ASTMatchers/ASTMatchers.h>
#include <clang/Frontend/ASTUnit.h>
#include <clang/Tooling/Tooling.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fnatlas/driver/DoxygenTagMatchers.h"
#include "fnatlas/driver/DoxygenTagTable.h"

namespace fnatlas::testing {

/// Declarations a builtin source needs: the array type of the default four-argument signature.
inline constexpr const char* kBuiltinPrelude = "class kqArray;\n";

/// In-memory headers as (path, contents) pairs; the source includes them by path.
using InMemoryHeaders = std::vector<std::pair<std::string, std::string>>;

/// A C++20 source ("input.cc", with optional in-memory headers) parsed the way a scan parses it, every known
/// tag declared as a comment block command, so that match callbacks can run on it.
class TaggedSource {
 public:
  // Clang keeps pointers into the header texts, so the source keeps its own copy for the unit's lifetime.
  explicit TaggedSource(const std::string& code, InMemoryHeaders headers = {}) : headers_(std::move(headers)) {
    std::vector<std::string> args{"-std=c++20", "-resource-dir=" FNATLAS_CLANG_RESOURCE_DIR};
    for (const DoxygenTagInfo& tag : doxygenTagTable()) {
      args.push_back("-fcomment-block-commands=" + tag.name);
    }
    unit_ = clang::tooling::buildASTFromCodeWithArgs(code, args, "input.cc", "clang-tool",
                                                     std::make_shared<clang::PCHContainerOperations>(),
                                                     clang::tooling::getClangStripDependencyFileAdjuster(), headers_);
    if (unit_ == nullptr || unit_->getDiagnostics().hasErrorOccurred()) {
      ADD_FAILURE() << "the fixture source does not compile";
      std::abort();
    }
    registerDoxygenTags(context());
    // The unit's printer has finished its source file; diagnostics the callbacks emit later are dropped.
    unit_->getDiagnostics().setClient(new clang::IgnoringDiagConsumer, /*ShouldOwnClient=*/true);
  }

  clang::ASTContext& context() { return unit_->getASTContext(); }

  /// Runs one callback on every declaration that the matcher finds.
  void run(const clang::ast_matchers::DeclarationMatcher& matcher,
           clang::ast_matchers::MatchFinder::MatchCallback& callback) {
    clang::ast_matchers::MatchFinder finder;
    finder.addMatcher(matcher, &callback);
    finder.matchAST(context());
  }

  /// Runs the callback on the functions whose own comment carries the tag, bound as "function".
  void runOnTaggedFunctions(const std::string& tag, clang::ast_matchers::MatchFinder::MatchCallback& callback) {
    run(clang::ast_matchers::functionDecl(hasDoxygenTag(tag)).bind("function"), callback);
  }

 private:
  InMemoryHeaders headers_;
  std::unique_ptr<clang::ASTUnit> unit_;
};

}  // namespace fnatlas::testing
