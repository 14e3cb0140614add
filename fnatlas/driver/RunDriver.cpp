#include "fnatlas/driver/RunDriver.h"

#include <iostream>
#include <stdexcept>
#include <string>

#include <clang/Tooling/JSONCompilationDatabase.h>

#include "fnatlas/driver/CommandLine.h"
#include "fnatlas/driver/ModuleMerge.h"
#include "fnatlas/driver/SourceScan.h"
#include "fnatlas/driver/VerboseLog.h"
#include "fnatlas/records/ErrorCode.h"

namespace fnatlas {
namespace {

bool isCompileMode(const Options& options) {
  return options.dataFiles.empty() && !options.sourceFile.empty();
}

// Returns false when the database cannot be loaded (the message is on standard error, the exit code 1).
bool scanInto(RunResult& result, const Options& options, std::string& runText) {
  std::string error;
  const std::unique_ptr<clang::tooling::JSONCompilationDatabase> database =
      clang::tooling::JSONCompilationDatabase::loadFromFile(options.compilationDatabase, error,
                                                           clang::tooling::JSONCommandLineSyntax::AutoDetect);
  if (!database) {
    std::cerr << "ERROR: error reading " << options.compilationDatabase << "\n       " << error << std::endl;
    result.exitCode = 1;
    return false;
  }
  ScanResult scan = scanSourceFile(*database, options, options.sourceFile);
  result.exitCode = scan.status;
  result.records = std::move(scan.records);
  runText = std::move(scan.messageText);
  return true;
}

void linkInto(RunResult& result, const Options& options) {
  Records accumulated;
  for (const std::string& dataFile : options.dataFiles) {
    accumulated = mergeRecords(std::move(accumulated), Records::readFromFile(dataFile));
  }
  accumulated.usesFeatureControl = accumulated.hasFeatureControl();
  result.records = std::move(accumulated);
}

}  // namespace

std::unique_ptr<RunResult> runTool(const Options& options) {
  setGlobalOptions(options);
  auto result = std::make_unique<RunResult>();
  std::string runText;

  if (isCompileMode(options)) {
    if (!scanInto(*result, options, runText)) {
      return result;
    }
  } else {
    linkInto(*result, options);
  }

  if (result->exitCode != 0) {
    std::cerr << runText << std::endl;
    writeVerboseLog(runText);
    return result;
  }
  if (options.mode == PreprocessorMode::PreprocessOnly) {
    writeVerboseLog(runText);
    return result;
  }

  // Only link mode writes module outputs; a compile run leaves the module's generated files as they are.
  if (options.writesModuleOutput()) {
    result->streams.open(options);
  }
  if (options.runsModuleChecks()) {
    result->records.checkModule();
  }
  if (options.writesModuleOutput()) {
    result->records.writeModuleOutput(result->streams, options);
  }
  if (options.writesDataFile()) {
    result->records.writeToFile(options.dataFile);
  }
  writeVerboseLog(runText);
  return result;
}

std::unique_ptr<RunResult> parseAndRun(int argc, const char* const argv[]) {
  const Options options = parseOptions(argc, argv);
  return runTool(options);
}

int runMain(int argc, const char* const argv[]) {
  std::unique_ptr<RunResult> result;
  try {
    result = parseAndRun(argc, argv);
  } catch (const std::runtime_error& error) {
    // The data-file reader and writer fail with their message; no further output is written.
    std::cerr << error.what() << std::endl;
    return SYSTEM_IO_ERROR;
  }
  const int exitCode = result->exitCode;
  result->streams.close();
  return exitCode;
}

}  // namespace fnatlas
