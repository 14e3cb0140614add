#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <clang/ASTMatchers/ASTMatchFinder.h>
#include <clang/Frontend/FrontendAction.h>
#include <clang/Tooling/Tooling.h>

#include "fnatlas/driver/AstDisposal.h"

namespace fnatlas {

namespace detail {
class DistinctFixItRewriter;
}  // namespace detail

/// A step run on each translation unit's compiler instance before Clang parses it.
using ScanSetupStep = std::function<void(clang::CompilerInstance&)>;

/// Carries the scan's matchers and set-up steps into Clang; one ScanAction per compile command.
class ScanActionFactory : public clang::tooling::FrontendActionFactory {
 public:
  /// `translationUnits` is the number of compile commands the tool runs, so that the last one is known.
  ScanActionFactory(std::int32_t fixLevel, AstDisposal disposal, std::size_t translationUnits)
      : fixLevel_(fixLevel), disposal_(disposal), translationUnits_(translationUnits) {}

  std::unique_ptr<clang::FrontendAction> create() override;
  bool runInvocation(std::shared_ptr<clang::CompilerInvocation> invocation, clang::FileManager* files,
                     std::shared_ptr<clang::PCHContainerOperations> pchContainerOperations,
                     clang::DiagnosticConsumer* diagnostics) override;

  /// Appends a set-up step.
  void addStep(ScanSetupStep step) { setupSteps_.push_back(std::move(step)); }

  /// Appends a step that calls `step` with the translation unit's AST context.
  void addContextStep(std::function<void(clang::ASTContext&)> step);

  clang::ast_matchers::MatchFinder& matchFinder() { return matchFinder_; }

 private:
  clang::ast_matchers::MatchFinder matchFinder_;
  std::vector<ScanSetupStep> setupSteps_;
  std::int32_t fixLevel_;
  AstDisposal disposal_;
  std::size_t translationUnits_;
  std::size_t started_ = 0;
};

/// Runs the set-up steps and hands the translation unit to the matchers; with -fix 2, installs the fix-it rewriter
/// and writes the fixed sources through the safe writer when the translation unit ends.
class ScanAction : public clang::ASTFrontendAction {
 public:
  ScanAction(std::vector<ScanSetupStep> setupSteps, const clang::ast_matchers::MatchFinder& matchFinder,
             std::int32_t fixLevel);
  ~ScanAction() override;

 protected:
  std::unique_ptr<clang::ASTConsumer> CreateASTConsumer(clang::CompilerInstance& instance,
                                                        llvm::StringRef file) override;
  void EndSourceFile() override;

 private:
  std::vector<ScanSetupStep> setupSteps_;
  clang::ast_matchers::MatchFinder matchFinder_;
  std::int32_t fixLevel_;
  std::unique_ptr<detail::DistinctFixItRewriter> rewriter_;
};

/// Set-up step: silences every warning the engine maps to Warning, except the two unknown-command warnings.
void restrictWarningsToUnknownCommands(clang::ASTContext& context);

}  // namespace fnatlas
