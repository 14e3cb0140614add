#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fnatlas {

/// What a run does with its source file.
enum class PreprocessorMode : std::int32_t {
  Scan = 0,
  PreprocessOnly = 1,
};

/// The parsed command line of one run, read-only once published with setGlobalOptions.
struct Options {
  std::string sourceFile;                  // -c, a ".ii" free argument, or -E
  std::string nameInCompileCommands;       // -name-in-compile-commands
  std::vector<std::string> dataFiles;      // lines of the -clink file
  bool dataFileListGiven = false;          // -clink named a list (which may be empty)
  std::vector<std::string> freeArguments;  // the words that are neither options nor option values
  std::string jsonPath;                    // -oj
  std::string outputDirectory;             // -ocdir
  std::string moduleName;                  // -module
  std::string componentName;               // -component
  std::string compilationDatabase;         // -p
  std::string exportedSymbolName;          // -modver
  std::string dependencyFile;              // -MF
  std::string dependencyTarget;            // -MT, else -o as given
  std::string dataFile;                    // -o
  PreprocessorMode mode = PreprocessorMode::Scan;
  bool ignoreErrors = false;     // -ignore_error
  std::int32_t fixLevel = 0;     // -fix: 0 ignore, 1 record, 2 record and rewrite
  std::string workingDirectory;  // -working_directory
  std::string implNamespace;     // makeImplNamespace(moduleName)
  std::uint32_t dispatcherSchemaVersion = 2;

  /// True when the run writes a binary data file (-o given).
  bool writesDataFile() const;
  /// True in link mode: a data-file list was given or there is no source file.
  bool writesModuleOutput() const;
  /// True when the module checks run: -ocdir or -oj given, or link mode.
  bool runsModuleChecks() const;
};

/// The namespace of the generated implementation code of a module; empty for an empty module name.
std::string makeImplNamespace(const std::string& moduleName);

/// Publishes the process-wide options; the first call constructs them, later calls assign.
void setGlobalOptions(const Options& options);

/// The process-wide options; a default-constructed record until setGlobalOptions was called.
const Options& getGlobalOptions();

/// True when the run was started with experimental features enabled (-experimental=1).
bool isExperimentalEnabled();

/// Sets the process-wide experimental flag; the command-line parser binds -experimental to it.
void setExperimentalEnabled(bool enabled);

/// Test hook: forgets the published options and clears the experimental flag.
void resetGlobalOptionsForTesting();

}  // namespace fnatlas
