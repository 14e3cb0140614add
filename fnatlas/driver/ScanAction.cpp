#include "fnatlas/driver/ScanAction.h"

#include <vector>

#include <clang/AST/ASTContext.h>
#include <clang/Basic/DiagnosticComment.h>
#include <clang/Frontend/CompilerInstance.h>
#include <clang/Frontend/CompilerInvocation.h>

#include "fnatlas/driver/detail/DistinctFixItRewriter.h"
#include "fnatlas/driver/detail/MatcherTraversalScope.h"
#include "support/EscapeControlCharacters.h"
#include "support/SafeFileWriter.h"

namespace fnatlas {
namespace {

// Hands the translation unit to the matchers, which walk only the declarations where a match can count.
class MatchConsumer : public clang::ASTConsumer {
 public:
  explicit MatchConsumer(clang::ast_matchers::MatchFinder& matchFinder) : matchFinder_(&matchFinder) {}

  void HandleTranslationUnit(clang::ASTContext& context) override {
    context.setTraversalScope(detail::matcherTraversalScope(context));
    matchFinder_->matchAST(context);
    context.setTraversalScope({context.getTranslationUnitDecl()});
  }

 private:
  clang::ast_matchers::MatchFinder* matchFinder_;
};

}  // namespace

std::unique_ptr<clang::FrontendAction> ScanActionFactory::create() {
  return std::make_unique<ScanAction>(setupSteps_, matchFinder_, fixLevel_);
}

bool ScanActionFactory::runInvocation(std::shared_ptr<clang::CompilerInvocation> invocation, clang::FileManager* files,
                                      std::shared_ptr<clang::PCHContainerOperations> pchContainerOperations,
                                      clang::DiagnosticConsumer* diagnostics) {
  // Clang then buries the AST context, Sema and the consumer at the end of the source file instead of freeing them.
  invocation->getFrontendOpts().DisableFree =
      disposal_ == AstDisposal::LeaveLastToProcessExit && ++started_ == translationUnits_;
  return clang::tooling::FrontendActionFactory::runInvocation(std::move(invocation), files,
                                                              std::move(pchContainerOperations), diagnostics);
}

void ScanActionFactory::addContextStep(std::function<void(clang::ASTContext&)> step) {
  setupSteps_.push_back(
      [step = std::move(step)](clang::CompilerInstance& instance) { step(instance.getASTContext()); });
}

ScanAction::ScanAction(std::vector<ScanSetupStep> setupSteps, const clang::ast_matchers::MatchFinder& matchFinder,
                       std::int32_t fixLevel)
    : setupSteps_(std::move(setupSteps)), matchFinder_(matchFinder), fixLevel_(fixLevel) {}

ScanAction::~ScanAction() = default;

std::unique_ptr<clang::ASTConsumer> ScanAction::CreateASTConsumer(clang::CompilerInstance& instance, llvm::StringRef) {
  for (const ScanSetupStep& step : setupSteps_) {
    step(instance);
  }
  rewriter_.reset();
  // Only -fix 2 rewrites sources; the rewriter's edit buffer is not built for the other levels.
  if (fixLevel_ == 2) {
    rewriter_ = std::make_unique<detail::DistinctFixItRewriter>(instance.getDiagnostics(), instance.getSourceManager(),
                                                                instance.getLangOpts());
  }
  return std::make_unique<MatchConsumer>(matchFinder_);
}

void ScanAction::EndSourceFile() {
  std::vector<detail::FixedFile> fixedFiles;
  if (rewriter_) {
    fixedFiles = rewriter_->fixedFiles();
  }
  // The rewriter hands the diagnostics back to the scan's consumer when it goes, so the error count Clang
  // checks after this file is the consumer's, which honours -ignore_error.
  rewriter_.reset();
  for (const detail::FixedFile& file : fixedFiles) {
    // A source that cannot be written is left as it was; the translation unit then fails.
    if (const std::error_code error = support::writeFileSafely(file.name, file.content)) {
      clang::DiagnosticsEngine& diagnostics = getCompilerInstance().getDiagnostics();
      diagnostics.Report(
          diagnostics.getCustomDiagID(clang::DiagnosticsEngine::Error, "unable to write fixed source file '%0': %1"))
          << support::escapeControlCharacters(file.name) << error.message();
    }
  }
  clang::ASTFrontendAction::EndSourceFile();
}

void restrictWarningsToUnknownCommands(clang::ASTContext& context) {
  clang::DiagnosticsEngine& diagnostics = context.getDiagnostics();
  std::vector<unsigned> warnings;
  for (const auto& [id, mapping] : diagnostics.getDiagnosticMappings()) {
    if (mapping.getSeverity() == clang::diag::Severity::Warning) {
      warnings.push_back(id);
    }
  }
  for (unsigned id : warnings) {
    diagnostics.setSeverity(id, clang::diag::Severity::Ignored, clang::SourceLocation());
  }
  diagnostics.setSeverity(clang::diag::warn_correct_comment_command_name, clang::diag::Severity::Warning,
                          clang::SourceLocation());
  diagnostics.setSeverity(clang::diag::warn_unknown_comment_command_name, clang::diag::Severity::Warning,
                          clang::SourceLocation());
}

}  // namespace fnatlas
