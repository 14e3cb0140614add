/*
 * Rewrites a compile command, step by step, into the arguments of a parse that produces no object
 * file. The order of the steps matters: the source is replaced first, the fixed flags follow, and
 * the block-command declarations are then gathered behind them. The adjuster of the chosen mode
 * sees that result, and the working directory and the macro definition are appended after it has
 * run.
 */
#include "fnatlas/driver/ClangArguments.h"

#include <algorithm>
#include <string_view>

#include "fnatlas/base/DoxygenTagTable.h"
#include "fnatlas/base/ReportError.h"
#include "fnatlas/driver/PreprocessOnly.h"

namespace fnatlas {
namespace {

constexpr std::string_view kBlockCommandPrefix = "-fcomment-block-commands=";

// Works on the first "-c" and changes nothing when there is none. With substitute "b.ii",
// {"clang", "-c", "a.cpp"} becomes {"clang", "-xc++", "-c", "b.ii"}.
void substituteSourceFile(std::vector<std::string>& arguments, const std::string& substituteSource) {
  auto compileFlag = std::find(arguments.begin(), arguments.end(), "-c");
  if (compileFlag == arguments.end()) {
    return;
  }
  // "-x" applies to the inputs after it, so it must stand before the source. The insertion
  // invalidates the old iterator; the returned one points at "-xc++", and one further is "-c"
  // again.
  compileFlag = arguments.insert(compileFlag, "-xc++") + 1;
  const auto source = compileFlag + 1;
  // A command that ends in "-c" has no source to overwrite, so the substitute is appended.
  if (source == arguments.end()) {
    arguments.push_back(substituteSource);
  } else {
    *source = substituteSource;
  }
}

// Moves the block-command declarations to the end, sorted and each once, keeping the order of the others;
// fails on the first tag the command lacks.
void gatherBlockCommands(std::vector<std::string>& arguments) {
  std::vector<std::string> others;
  std::vector<std::string> declarations;
  for (std::string& argument : arguments) {
    (argument.starts_with(kBlockCommandPrefix) ? declarations : others).push_back(std::move(argument));
  }
  // The binary search below needs sorted declarations, and so does the later removal of
  // duplicates, which drops only neighbours that are equal.
  std::sort(declarations.begin(), declarations.end());
  for (const DoxygenTagInfo& tag : doxygenTagTable()) {
    const std::string declaration = std::string(kBlockCommandPrefix) + tag.name;
    if (!std::binary_search(declarations.begin(), declarations.end(), declaration)) {
      reportError(INTERNAL_ERROR, tag.name,
                  "compile_commands.json does not contain " + declaration +
                      ".  Need to update korven/tools/qv_libtooling/regendb.pl");
    }
  }
  declarations.erase(std::unique(declarations.begin(), declarations.end()), declarations.end());
  // The loop above moved the strings out of this vector, so its elements hold nothing usable until
  // this assignment.
  arguments = std::move(others);
  arguments.insert(arguments.end(), std::make_move_iterator(declarations.begin()),
                   std::make_move_iterator(declarations.end()));
}

}  // namespace

std::vector<std::string> adjustClangArguments(std::vector<std::string> arguments, const std::string& substituteSource,
                                              const Options& options, const std::string& fileName) {
  if (!substituteSource.empty()) {
    substituteSourceFile(arguments, substituteSource);
  }
  for (const char* flag : {"-fsyntax-only", "-fno-delayed-template-parsing", "-fdiagnostics-parseable-fixits",
                           "-fdiagnostics-fixit-info", "-fparse-all-comments"}) {
    arguments.emplace_back(flag);
  }
  gatherBlockCommands(arguments);
  // "-w" would silence the unknown-command warning enabled below, and "-Werror" would turn
  // warnings into errors. Only these exact words are removed; a form such as "-Werror=name" stays.
  std::erase(arguments, "-w");
  std::erase(arguments, "-Werror");
  arguments.emplace_back("-Wdocumentation-unknown-command");
  if (const clang::tooling::ArgumentsAdjuster modeAdjuster = makeModeArgumentsAdjuster(options)) {
    arguments = modeAdjuster(arguments, fileName);
  }
  if (!options.workingDirectory.empty()) {
    arguments.push_back("-working-directory=" + options.workingDirectory);
  }
  arguments.emplace_back("-DEXECUTING_FNATLAS");
  return arguments;
}

clang::tooling::ArgumentsAdjuster makeModeArgumentsAdjuster(const Options& options) {
  switch (options.mode) {
    case PreprocessorMode::Scan:
      return [](const clang::tooling::CommandLineArguments& arguments, llvm::StringRef) {
        return addErrorLimitArgument(arguments);
      };
    case PreprocessorMode::PreprocessOnly:
      return [](const clang::tooling::CommandLineArguments& arguments, llvm::StringRef) {
        return adjustPreprocessArguments(arguments);
      };
  }
  // Reached only when the mode holds a value that is none of the cases above.
  reportError(INTERNAL_ERROR, "", "Invalid PreprocessorMode value");
}

std::vector<std::string> addErrorLimitArgument(const std::vector<std::string>& arguments) {
  std::vector<std::string> adjusted = arguments;
  adjusted.emplace_back("-ferror-limit=0");
  return adjusted;
}

}  // namespace fnatlas
