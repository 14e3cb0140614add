#include "fnatlas/driver/PreprocessOnly.h"

#include <algorithm>
#include <iostream>

#include <clang/Frontend/CompilerInstance.h>
#include <clang/Frontend/FrontendActions.h>
#include <clang/Lex/Preprocessor.h>

#include "fnatlas/driver/ClangArguments.h"
#include "fnatlas/driver/DependencyHook.h"

namespace fnatlas {
namespace {

constexpr const char* kPreamble =
    "#define KORVEN_NAMESPACE_FUNCTION_REG(...)\n"
    "#define KORVEN_NAMESPACE_WITH_DYNAMIC_CONTENT(a)\n"
    "#define KORVEN_CLS_REG(...)\n";

class PreprocessedOutputAction : public clang::PrintPreprocessedAction {
 public:
  explicit PreprocessedOutputAction(const Options* options) : options_(options) {}

 protected:
  bool BeginInvocation(clang::CompilerInstance& instance) override {
    clang::PreprocessorOutputOptions& output = instance.getPreprocessorOutputOpts();
    output.ShowCPP = true;
    output.ShowComments = true;
    output.ShowLineMarkers = true;
    output.ShowMacroComments = false;
    // Directives are run and the macro definitions kept, but no macro use in the text is expanded: the scan of the
    // output expands them as the scan of the source does, so every registration-macro use survives (also where a
    // source or header defines the macro) and a declaration made by a macro gets the location it gets there.
    output.DirectivesOnly = true;
    return true;
  }

  bool BeginSourceFileAction(clang::CompilerInstance& instance) override {
    installDependencyHook(instance.getPreprocessor(), *options_);
    return true;
  }

 private:
  const Options* options_;
};

class PreprocessedOutputActionFactory : public clang::tooling::FrontendActionFactory {
 public:
  explicit PreprocessedOutputActionFactory(const Options* options) : options_(options) {}

  std::unique_ptr<clang::FrontendAction> create() override {
    return std::make_unique<PreprocessedOutputAction>(options_);
  }

 private:
  const Options* options_;
};

}  // namespace

std::unique_ptr<clang::tooling::FrontendActionFactory> makePreprocessActionFactory(const Options& options) {
  return std::make_unique<PreprocessedOutputActionFactory>(&options);
}

std::vector<std::string> adjustPreprocessArguments(const std::vector<std::string>& arguments) {
  std::vector<std::string> adjusted = arguments;
  std::cout << kPreamble << '\n' << std::flush;

  // The output file goes before anything is appended, so a trailing "-o" takes none of the added words along.
  if (auto output = std::find(adjusted.begin(), adjusted.end(), "-o"); output != adjusted.end()) {
    adjusted.erase(output, std::next(output, std::next(output) == adjusted.end() ? 1 : 2));
  }
  if (auto compile = std::find(adjusted.begin(), adjusted.end(), "-c"); compile != adjusted.end()) {
    *compile = "-E";
  }
  adjusted = addErrorLimitArgument(adjusted);
  for (const char* definition : {"-DFNATLAS_IS_PREPROCESSING_ONLY", "-D__builtin_module(a)=0"}) {
    adjusted.emplace_back(definition);
  }
  return adjusted;
}

}  // namespace fnatlas
