/*
 * Turns the words of a command line into Options. A Boost table binds each option to a field, the
 * words are parsed and stored, and rules that involve several options are then applied. Those
 * rules run in a fixed order: the source file is settled first, help and version requests end the
 * process, paths are resolved, and only then are the log and the link list opened. The module name
 * is checked last, because the check depends on whether a link list was given, and the
 * implementation namespace is built from the checked name.
 */
#include "fnatlas/driver/CommandLine.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <boost/program_options.hpp>

#include "fnatlas/base/ReportError.h"
#include "fnatlas/base/VerboseLog.h"
#include "fnatlas/driver/ResolvePath.h"
#include "fnatlas/driver/VersionBanner.h"
#include "support/BoundedFileRead.h"
#include "support/EscapeControlCharacters.h"

namespace fnatlas {
namespace {

namespace po = boost::program_options;

// The value -c gets when written alone. The option library drops an empty value handed over by an extra
// parser and would then take the following word instead, so the empty text travels as this marker.
constexpr const char* kSourceFileWrittenAlone = "\x1f-c written alone\x1f";

// Values that are parsed but not kept in Options.
struct TransientValues {
  std::string preprocessFile;  // -E
  std::string linkListPath;    // -clink
  std::string logPath;         // -log
  // Bound so that the option is accepted; the value is not read afterwards.
  std::string language;        // -x
};

// The table keeps pointers to the fields, so all three arguments must stay alive and in place
// until the parsed values have been notified.
po::options_description makeOptionTable(Options& options, TransientValues& transient, bool& experimental) {
  // The empty default is written to the field even when the option is absent, so a text field that
  // was filled before parsing does not keep its value.
  const auto text = [](std::string& field) { return po::value<std::string>(&field)->default_value(""); };

  po::options_description general("Allowed command line options");
  general.add_options()("help,?", "prints usage message");

  po::options_description scan("Command line options used to parse a cpp file");
  scan.add_options()("c", text(options.sourceFile)->implicit_value(""), "source file to parse")(
      "o", text(options.dataFile), "name of the serialized fnatlas info file for this given cpp file")(
      "MF", text(options.dependencyFile), "name of the make dependency file, see clang documentation of MF")(
      "MT", text(options.dependencyTarget),
      "name of the bidata file to specify in the dependency file, see clang documentation of MT.")(
      "fix", po::value<std::int32_t>(&options.fixLevel)->default_value(0),
      "When fnatlas has code suggestions, it should\n"
      "0 : ignore suggested fixes [default]\n"
      "1 : log suggested fixes into manifest.json\n"
      "2 : log suggested fixes and modify the sources to match suggested fixes");

  po::options_description distcc("distcc support");
  distcc.add_options()("E", text(transient.preprocessFile), "only preprocess the file")(
      "MMD", "ignore system headers in the dependency file")("name-in-compile-commands",
                                                             text(options.nameInCompileCommands),
                                                             "name of source file used to match compile_commands.json")(
      "Wno-parentheses-equality", "ignore warnings about parentheses equality")(
      "x", po::value<std::string>(&transient.language)->default_value("cxx"), "set the assumed language (ignored)")(
      "v", "print the clang version and installation directory");

  po::options_description generation("code generation");
  generation.add_options()("clink", text(transient.linkListPath),
                           "file containing fnatlas data file list, one file per line")(
      "modver", text(options.exportedSymbolName), "name of exported symbol in modver.h")(
      "ocdir", text(options.outputDirectory),
      "directory of cpp files created, contains cpp microservice implementations")("oj", text(options.jsonPath),
                                                                                   "name of json file created");

  po::options_description other("general options");
  other.add_options()("component", text(options.componentName), "component name")(
      "experimental", po::value<bool>(&experimental)->implicit_value(false), "enable not-yet-verified features")(
      "module", text(options.moduleName), "module name")("p", text(options.compilationDatabase),
                                                         "json file containing clang command lines for each file")(
      "log", text(transient.logPath), "verbose debugging messages are logged to this file")(
      "ignore_error", po::value<bool>(&options.ignoreErrors)->implicit_value(false),
      "keep scanning when the compiler reports errors in the source")(
      "working_directory", text(options.workingDirectory), "relative paths are resolved relative to this directory");

  // The second argument reserves at least half of the line width for the descriptions in the usage
  // text.
  po::options_description table(po::options_description::m_default_line_length,
                                po::options_description::m_default_line_length / 2);
  table.add(general).add(scan).add(distcc).add(generation).add(other);
  return table;
}

std::string usageText(const po::options_description& table) {
  std::ostringstream usage;
  usage << table;
  return usage.str();
}

// An option with an implicit value takes a value only when it is attached with '='; written alone (or
// abbreviated) it gets its implicit value here, so that the following word is never consumed as its value.
std::pair<std::string, std::string> implicitValueOption(const po::options_description& table, const std::string& word) {
  // An empty pair means that this parser declines the word and the library handles it as usual. A
  // word with '=' already carries its value, as in "-c=a.cpp".
  if (word.size() < 2 || word[0] != '-' || word.find('=') != std::string::npos) {
    return {};
  }
  // Long options may be written with one dash or two, so either form is stripped before the
  // lookup.
  const std::string name = word.substr(word[1] == '-' ? 2 : 1);
  if (name.empty()) {
    return {};
  }
  const po::option_description* option = nullptr;
  try {
    // The second argument allows abbreviations. An exact name wins over longer ones, so "-c" is
    // found although "clink" and "component" also begin with it.
    option = table.find_nothrow(name, true);
  } catch (const po::ambiguous_option&) {
    // Left to the library's own parser, whose report names the word and the candidates.
    return {};
  }
  if (option == nullptr) {
    return {};
  }
  const std::string& key = option->long_name();
  // For "-c a.ii" the marker becomes the value of "-c", and "a.ii" stays behind as a free
  // argument.
  if (key == "c") {
    return {key, kSourceFileWrittenAlone};
  }
  if (key == "experimental" || key == "ignore_error") {
    return {key, "false"};
  }
  return {};
}

// Parses the words against the table; returns the free arguments in order.
std::vector<std::string> parseWords(const po::options_description& table, int argc, const char* const argv[],
                                    po::variables_map& values) {
  // The added style lets long names follow a single dash, as in "-clink"; the default style
  // already allows abbreviations.
  const int style = po::command_line_style::default_style | po::command_line_style::allow_long_disguise;
  const po::parsed_options parsed =
      po::command_line_parser(argc, argv)
          .options(table)
          .style(style)
          .extra_parser([&table](const std::string& word) { return implicitValueOption(table, word); })
          .run();
  po::store(parsed, values);
  // Here the bound fields are written. Options without a bound field, such as "-help" and "-v",
  // can only be found in the map.
  po::notify(values);
  // Unknown options have already raised an error in the parser, so what is collected here are the
  // words that belong to no option.
  return po::collect_unrecognized(parsed.options, po::include_positional);
}

// Appends one entry per line to the list and keeps what it already holds. A failed read ends in
// the same "Unable to open" report, whatever its cause.
void readDataFileList(const std::string& path, std::vector<std::string>& dataFiles) {
  // Read with a bound: a folder, a device such as /dev/zero or a huge file is refused, not read without end.
  const support::BoundedRead list =
      support::readFileBounded(path, support::kDefaultReadBound, support::AcceptedFiles::AnyReadable);
  if (!list.ok()) {
    reportError(SYSTEM_IO_ERROR, "", "Unable to open " + support::escapeControlCharacters(path));
  }
  std::istringstream lines(list.content);
  std::string line;
  while (std::getline(lines, line)) {
    // Blank lines, for example at the end of the list, add no empty file name.
    if (!line.empty()) {
      dataFiles.push_back(line);
    }
  }
}

// The module name becomes part of a namespace name and of comment lines in the generated sources, which cannot do
// without it; a link that writes only the JSON document, and a scan, may leave it out.
void checkModuleName(const Options& options) {
  const std::string& moduleName = options.moduleName;
  // All three conditions are needed: a link was asked for, it writes sources, and it has no name
  // for them.
  if (moduleName.empty() && options.dataFileListGiven && !options.outputDirectory.empty()) {
    reportError(WRONG_PROG_COMMANDLINE, "",
                "No module name was given: the generated sources that -ocdir asks for need one; name the module with "
                "-module <name>.");
  }
  // An empty name passes, since there is no character to reject. Digits may also come first, so
  // "2d" is accepted while "my-mod" is refused.
  const bool identifierCharacters = std::ranges::all_of(moduleName, [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
  if (!identifierCharacters) {
    reportError(WRONG_PROG_COMMANDLINE, "",
                "Invalid module name '" + support::escapeControlCharacters(moduleName) +
                    "': a module name may hold only ASCII letters, digits and underscores.");
  }
}

}  // namespace

Options parseOptions(int argc, const char* const argv[]) {
  Options options;
  parseCommandLine(options, argc, argv);
  return options;
}

// Fields bound to an option with a default are overwritten, but the data file list is only
// appended to, and the mode and the list flag are only ever set. Start from a fresh Options when
// nothing should carry over.
void parseCommandLine(Options& options, int argc, const char* const argv[]) {
  TransientValues transient;
  bool experimental = false;
  const po::options_description table = makeOptionTable(options, transient, experimental);
  po::variables_map values;
  std::vector<std::string> freeArguments;
  try {
    freeArguments = parseWords(table, argc, argv, values);
  } catch (const po::error& error) {
    // Covers unknown and ambiguous options as well as values that do not convert, such as
    // "-fix=abc".
    reportError(WRONG_PROG_COMMANDLINE, "",
                std::string("Wrong commandline option for fnatlas. ") + error.what() + "\n\n" + usageText(table));
  }
  setExperimentalEnabled(experimental);
  // The marker must not leave the parser as a file name. After this, an empty source file means
  // that none was attached to "-c".
  if (options.sourceFile == kSourceFileWrittenAlone) {
    options.sourceFile.clear();
  }

  // Searching from the back makes the last ".ii" word win: "a.ii b.ii" selects "b.ii". It also
  // replaces a source attached to "-c", and the word stays in the free arguments.
  for (auto argument = freeArguments.rbegin(); argument != freeArguments.rend(); ++argument) {
    if (argument->ends_with(".ii")) {
      options.sourceFile = *argument;
      if (options.fixLevel != 0) {
        std::cerr << "Warning: Ignoring -fix when using preprocessed file input.\n";
        options.fixLevel = 0;
      }
      break;
    }
  }

  // Any other level, such as 3 or -1, counts as 0, so later code meets only 0, 1 or 2.
  if (options.fixLevel != 1 && options.fixLevel != 2) {
    options.fixLevel = 0;
  }

  // Both requests end the process before a log or link list is opened. The words have been parsed
  // by now, so "-help" next to an unknown option still ends in the error above.
  if (values.count("help") != 0) {
    std::cout << usageText(table) << std::flush;
    std::exit(0);
  }
  if (values.count("v") != 0) {
    printVersionBanner(argv);
    std::exit(0);
  }

  // Copied before the paths are resolved: with "-o out/x" the make target stays "out/x" even when
  // a working directory changes the data file's own path.
  if (options.dependencyTarget.empty()) {
    options.dependencyTarget = options.dataFile;
  }

  if (!options.workingDirectory.empty()) {
    // The working directory is resolved first, because the paths below are resolved against it.
    // The source file and the "-E" file are not in the list and stay as written.
    resolvePath(options.workingDirectory, "");
    for (std::string* path :
         {&options.compilationDatabase, &options.dependencyFile, &options.jsonPath, &options.outputDirectory,
          &options.nameInCompileCommands, &options.dataFile, &transient.logPath, &transient.linkListPath}) {
      resolvePath(*path, options.workingDirectory);
    }
  }
  // Clang scans in the compile command's directory, where a dependency file named relative to this one would land.
  resolvePath(options.dependencyFile, "");

  // The log must be opened after its path has been resolved, and before the steps below that can
  // still fail.
  if (!transient.logPath.empty()) {
    openVerboseLog(transient.logPath);
  }

  if (!transient.preprocessFile.empty()) {
    if (options.sourceFile.empty()) {
      // "-E" supplies the source when none is set. If both are given, their texts must be equal:
      // "a.cpp" and "./a.cpp" count as different files.
      options.sourceFile = transient.preprocessFile;
    } else if (options.sourceFile != transient.preprocessFile) {
      reportError(WRONG_PROG_COMMANDLINE, "", "-c and -E specify different files.");
    }
    options.mode = PreprocessorMode::PreprocessOnly;
  }

  if (!transient.linkListPath.empty()) {
    // "-E" and a free ".ii" argument have also filled the source file by now, so either of them
    // conflicts with "-clink" too.
    if (!options.sourceFile.empty()) {
      reportError(WRONG_PROG_COMMANDLINE, "", "Cannot use -clink with -c.");
    }
    readDataFileList(transient.linkListPath, options.dataFiles);
    // Set even when the list names no files, so that a link with an empty list can still be told
    // from a scan.
    options.dataFileListGiven = true;
  }
  options.freeArguments = std::move(freeArguments);

  // Must follow the link-list step, which sets the flag it reads, and precede the namespace, which
  // is built from the name it checks.
  checkModuleName(options);
  options.implNamespace = makeImplNamespace(options.moduleName);
}

}  // namespace fnatlas
