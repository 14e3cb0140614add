#include "fnatlas/driver/SourceScan.h"

#include <chrono>
#include <iostream>
#include <memory>
#include <vector>

#include <clang/Basic/DiagnosticOptions.h>
#include <clang/Frontend/CompilerInstance.h>
#include <clang/Tooling/Tooling.h>

#include "fnatlas/driver/ClangArguments.h"
#include "fnatlas/driver/DependencyHook.h"
#include "fnatlas/driver/DoxygenTagTable.h"
#include "fnatlas/driver/FixItConsumer.h"
#include "fnatlas/driver/PreprocessOnly.h"
#include "fnatlas/driver/ScanAction.h"

namespace fnatlas {
namespace {

std::string argumentDump(const std::vector<std::string>& arguments) {
  std::string dump = "Clang command line arguments used by fnatlas:\n";
  for (const std::string& argument : arguments) {
    dump += " \"" + argument + "\"";
  }
  return dump + "\n\n";
}

bool foundBuiltins(const Records& records) {
  const BuiltinModuleData& module = records.moduleData;
  return !records.builtinInfos.empty() || !records.namespaceFunctions.empty() ||
         !records.classRegistrations.empty() || !records.dynamicNamespaces.empty() || !module.extensions.empty() ||
         module.initialize || module.terminate || module.callRcFile || module.multiQVZLibrary;
}

std::int32_t runScan(clang::tooling::ClangTool& tool, const Options& options, const std::string& lookupName,
                     Records& records) {
  ScanActionFactory factory(options.fixLevel);
  factory.addStep([&options](clang::CompilerInstance& instance) {
    installDependencyHook(instance.getPreprocessor(), options);
  });
  factory.addContextStep(registerDoxygenTags);
  factory.addContextStep(restrictWarningsToUnknownCommands);

  const auto start = std::chrono::steady_clock::now();
  const std::int32_t status = tool.run(&factory);
  const auto elapsed = std::chrono::steady_clock::now() - start;

  const auto milliseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count() / 1'000'000;
  records.performanceData.try_emplace(lookupName, PerformanceData{milliseconds, foundBuiltins(records)});
  records.parsedFiles.insert(lookupName);
  return status;
}

}  // namespace

ScanResult scanSourceFile(const clang::tooling::CompilationDatabase& database, const Options& options,
                          const std::string& sourceFile) {
  ScanResult result;
  const std::string& lookupName =
      options.nameInCompileCommands.empty() ? sourceFile : options.nameInCompileCommands;
  const std::string absoluteName = clang::tooling::getAbsolutePath(lookupName);
  if (database.getCompileCommands(absoluteName).empty()) {
    result.messageText = "Error: " + options.compilationDatabase + " does not contain: \"" + absoluteName + "\"";
    result.status = 2;
    return result;
  }

  clang::tooling::ClangTool tool(database, {lookupName});
  const std::string substituteSource = sourceFile != lookupName ? sourceFile : std::string();
  tool.appendArgumentsAdjuster(
      [&options, substituteSource](const clang::tooling::CommandLineArguments& arguments, llvm::StringRef file) {
        return adjustClangArguments(arguments, substituteSource, options, file.str());
      });
  // The clang resource directory of this build: LibTooling would look for it next to the fnatlas binary.
  tool.appendArgumentsAdjuster(clang::tooling::getInsertArgumentAdjuster(
      "-resource-dir=" FNATLAS_CLANG_RESOURCE_DIR, clang::tooling::ArgumentInsertPosition::BEGIN));
  std::vector<std::string> recordedArguments;
  tool.appendArgumentsAdjuster(
      [&recordedArguments](const clang::tooling::CommandLineArguments& arguments, llvm::StringRef) {
        recordedArguments = arguments;
        return arguments;
      });

  Records records;
  auto diagnosticOptions = llvm::makeIntrusiveRefCnt<clang::DiagnosticOptions>();
  FixItConsumer consumer(diagnosticOptions.get(), !options.ignoreErrors, records, options.fixLevel);
  tool.setDiagnosticConsumer(&consumer);

  if (options.mode == PreprocessorMode::PreprocessOnly) {
    std::cout << "/* fnatlas preprocessed output */\n\n";
    result.status = tool.run(makePreprocessActionFactory(options).get());
  } else {
    result.status = runScan(tool, options, lookupName, records);
  }

  result.messageText = consumer.messageText();
  if (result.status != 0) {
    result.messageText = argumentDump(recordedArguments) + result.messageText;
  }
  result.records = std::move(records);
  return result;
}

}  // namespace fnatlas
