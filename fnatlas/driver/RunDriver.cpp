#include "fnatlas/driver/RunDriver.h"

#include <iostream>
#include <stdexcept>
#include <string>
#include <system_error>

#include <clang/Tooling/CompilationDatabase.h>
#include <clang/Tooling/JSONCompilationDatabase.h>

#include "fnatlas/base/ErrorCode.h"
#include "fnatlas/base/ReportError.h"
#include "fnatlas/base/VerboseLog.h"
#include "fnatlas/driver/CommandLine.h"
#include "fnatlas/driver/SourceScan.h"
#include "fnatlas/driver/detail/BoundedReadFileSystem.h"
#include "fnatlas/records/ModuleMerge.h"
#include "support/BoundedFileRead.h"
#include "support/EscapeControlCharacters.h"

namespace fnatlas {
namespace {

bool isCompileMode(const Options& options) { return options.dataFiles.empty() && !options.sourceFile.empty(); }

// The database read with a bound, so that a device or a huge file cannot exhaust memory; nothing (and the reason in
// `error`) when it cannot be read or parsed.
std::unique_ptr<clang::tooling::JSONCompilationDatabase> loadJsonDatabase(const std::string& path, std::string& error) {
  constexpr auto kSyntax = clang::tooling::JSONCommandLineSyntax::AutoDetect;
  const support::BoundedRead file =
      support::readFileBounded(path, support::kDefaultReadBound, support::AcceptedFiles::AnyReadable);
  if (file.failure == support::ReadFailure::CannotOpen) {
    // The loader's own message says why the file cannot be opened.
    return clang::tooling::JSONCompilationDatabase::loadFromFile(path, error, kSyntax);
  }
  if (!file.ok()) {
    error = "Error while opening JSON database: " + file.error.message();
    return nullptr;
  }
  return clang::tooling::JSONCompilationDatabase::loadFromBuffer(file.content, error, kSyntax);
}

// The database with the response files of its commands ("@flags.rsp") expanded, as Clang's own tools read it.
std::unique_ptr<clang::tooling::CompilationDatabase> loadCompilationDatabase(const std::string& path,
                                                                             std::string& error) {
  std::unique_ptr<clang::tooling::JSONCompilationDatabase> database = loadJsonDatabase(path, error);
  if (!database) {
    return nullptr;
  }
  return clang::tooling::expandResponseFiles(std::move(database), detail::makeBoundedReadFileSystem());
}

// Returns false when the database cannot be loaded (the message is on standard error, the exit code 1).
bool scanInto(RunResult& result, const Options& options, AstDisposal disposal, std::string& runText) {
  if (options.compilationDatabase.empty()) {
    std::cerr << "ERROR: no compilation database was given (-p)" << std::endl;
    result.exitCode = 1;
    return false;
  }
  std::string error;
  const std::unique_ptr<clang::tooling::CompilationDatabase> database =
      loadCompilationDatabase(options.compilationDatabase, error);
  if (!database) {
    std::cerr << "ERROR: error reading " << support::escapeControlCharacters(options.compilationDatabase) << "\n       "
              << error << std::endl;
    result.exitCode = 1;
    return false;
  }
  ScanResult scan = scanSourceFile(*database, options, options.sourceFile, disposal);
  result.exitCode = scan.status;
  result.records = std::move(scan.records);
  runText = std::move(scan.messageText);
  return true;
}

// A run with neither a source file nor a -clink list; "-c x.cpp" is the usual cause, since -c takes its value only
// when it is attached.
[[noreturn]] void reportNothingToDo(const Options& options) {
  std::string words;
  for (const std::string& argument : options.freeArguments) {
    words += (words.empty() ? "" : " ") + support::escapeControlCharacters(argument);
  }
  reportError(WRONG_PROG_COMMANDLINE, "",
              "Neither a source file nor a -clink list was given (free arguments: " + (words.empty() ? "none" : words) +
                  "). The source file is written -c=<file>.");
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

std::unique_ptr<RunResult> runTool(const Options& options, AstDisposal disposal) {
  setGlobalOptions(options);
  if (options.sourceFile.empty() && !options.dataFileListGiven) {
    reportNothingToDo(options);
  }
  auto result = std::make_unique<RunResult>();
  std::string runText;

  if (isCompileMode(options)) {
    if (!scanInto(*result, options, disposal, runText)) {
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

std::unique_ptr<RunResult> parseAndRun(int argc, const char* const argv[], AstDisposal disposal) {
  const Options options = parseOptions(argc, argv);
  return runTool(options, disposal);
}

int runMain(int argc, const char* const argv[]) {
  std::unique_ptr<RunResult> result;
  try {
    // The process ends after the run, so the scan's AST is left for the exit to reclaim.
    result = parseAndRun(argc, argv, AstDisposal::LeaveLastToProcessExit);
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
