/*
 * Feeds word lists to parseOptions through parse() and checks the resulting Options, the text on
 * standard error and the exit codes. Command lines that end the process go through parseInChild in
 * a death test, whose child exits in place of the test. Parsing also changes state outside the
 * returned Options, namely the experimental flag and the verbose log's target, so the fixture puts
 * both back after a test.
 */
#include "fnatlas/driver/CommandLine.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fnatlas/base/VerboseLog.h"
#include "fnatlas/testing/TestFiles.h"

namespace fnatlas {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

/// Parses "fnatlas" followed by the words.
Options parse(const std::vector<std::string>& words) {
  std::vector<const char*> argv{"fnatlas"};
  for (const std::string& word : words) {
    argv.push_back(word.c_str());
  }
  // The closing null stands after the last argument, as in main's argv, and is left out of the
  // count: one word gives three elements and a count of 2.
  argv.push_back(nullptr);
  return parseOptions(static_cast<int>(argv.size() - 1), argv.data());
}

class CommandLineTest : public ::testing::Test {
 protected:
  // Without these resets a test that turns on -experimental or -log would pass the setting on to
  // the next one in the same process.
  void TearDown() override {
    resetGlobalOptionsForTesting();
    resetVerboseLogForTesting();
  }
};

TEST_F(CommandLineTest, ValuesAttachedOrFollowing) {
  struct Case {
    std::vector<std::string> words;
    std::string sourceFile, dataFile, moduleName;
    std::int32_t fixLevel;
  };
  // A free argument ending in .ii becomes the source and beats -c, which is why -c followed by
  // a.ii works although -c takes no following word. Fix levels out of range, 5 and -1, fall back
  // to 0, while a non-number ends the process. -modu fits only --module, whereas -mod would also
  // fit --modver.
  const Case cases[] = {
      {{"-c", "x.cpp"}, "", "", "", 0},  // -c takes its value only attached
      {{"-c=x.cpp"}, "x.cpp", "", "", 0},
      {{"--c=x.cpp", "--o", "x.bin"}, "x.cpp", "x.bin", "", 0},
      {{"-o=x.bin"}, "", "x.bin", "", 0},
      {{"-c", "a.ii", "-o", "a.bin"}, "a.ii", "a.bin", "", 0},
      {{"-c=b.cpp", "x.ii", "y.ii"}, "y.ii", "", "", 0},  // the last ".ii" argument wins
      {{".ii"}, ".ii", "", "", 0},
      {{"a.II"}, "", "", "", 0},  // case-sensitive
      {{"-fix", "1"}, "", "", "", 1},
      {{"-fix=2"}, "", "", "", 2},
      {{"-fix", "5"}, "", "", "", 0},
      {{"-fix", "-1"}, "", "", "", 0},
      {{"-modu", "m"}, "", "", "m", 0},        // unambiguous abbreviation
      {{"--", "-o", "x.bin"}, "", "", "", 0},  // words after "--" are free arguments
      {{"-MMD", "-Wno-parentheses-equality", "-x", "c++", "-component", "k"}, "", "", "", 0},
      // Without generated sources no module name is needed: a scan, or a link that writes only the JSON document.
      {{"-c=x.cpp", "-ocdir", "gen"}, "x.cpp", "", "", 0},
      {{"-clink", "/dev/null", "-oj", "m.json"}, "", "", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.words));
    const Options options = parse(c.words);
    EXPECT_EQ(options.sourceFile, c.sourceFile);
    EXPECT_EQ(options.dataFile, c.dataFile);
    EXPECT_EQ(options.moduleName, c.moduleName);
    EXPECT_EQ(options.fixLevel, c.fixLevel);
    EXPECT_EQ(options.mode, PreprocessorMode::Scan);
  }
}

TEST_F(CommandLineTest, FlagsTakeOnlyAttachedValues) {
  struct Case {
    std::vector<std::string> words;
    bool experimental, ignoreErrors;
    std::string sourceFile;
  };
  // A bare flag leaves the setting false; turning it on takes an attached value such as true, 1,
  // ON or Yes. A word after the flag stays a free argument, so a.ii there is taken as the source
  // file.
  const Case cases[] = {
      {{}, false, false, ""},
      {{"-experimental"}, false, false, ""},
      {{"-experimental=true"}, true, false, ""},
      {{"-experimental=1"}, true, false, ""},
      {{"-experimental=ON", "-ignore_error=Yes"}, true, true, ""},
      {{"-experimental=off", "-ignore_error"}, false, false, ""},
      {{"-ignore_error", "true"}, false, false, ""},  // "true" is a free argument
      {{"-ignore_error", "a.ii"}, false, false, "a.ii"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.words));
    const Options options = parse(c.words);
    EXPECT_EQ(isExperimentalEnabled(), c.experimental);
    EXPECT_EQ(options.ignoreErrors, c.ignoreErrors);
    EXPECT_EQ(options.sourceFile, c.sourceFile);
    // The experimental flag is process-wide state, so a row that turned it on must not leave it
    // set for the next.
    resetGlobalOptionsForTesting();
  }
}

TEST_F(CommandLineTest, PreprocessedInputIgnoresFixWithOneWarning) {
  ::testing::internal::CaptureStderr();
  const Options options = parse({"-c", "a.ii", "-o", "a.bin", "-fix", "2"});
  // The whole of standard error is compared, so a second warning would fail the test.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Warning: Ignoring -fix when using preprocessed file input.\n");
  EXPECT_EQ(options.sourceFile, "a.ii");
  EXPECT_EQ(options.fixLevel, 0);

  ::testing::internal::CaptureStderr();
  EXPECT_EQ(parse({"a.ii"}).fixLevel, 0);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(CommandLineTest, PreprocessOnlyTakesTheSourceFromE) {
  Options options = parse({"-E", "a.cpp"});
  EXPECT_EQ(options.sourceFile, "a.cpp");
  EXPECT_EQ(options.mode, PreprocessorMode::PreprocessOnly);

  // -E and -c may be given together when they name the same file; different names are an error, as
  // the death tests show.
  options = parse({"-E", "a.cpp", "-c=a.cpp"});
  EXPECT_EQ(options.sourceFile, "a.cpp");
  EXPECT_EQ(options.mode, PreprocessorMode::PreprocessOnly);
}

TEST_F(CommandLineTest, DependencyTargetAndNamespace) {
  // The target defaults to the -o path and gives way to -MT. The namespace ends in the module name
  // between underscores, so foo_Bar9 gives _foo_Bar9_, and stays empty without a module.
  Options options = parse({"-o", "out/a.bin", "-module", "foo_Bar9"});
  EXPECT_EQ(options.dependencyTarget, "out/a.bin");
  EXPECT_EQ(options.implNamespace, "CalderWyn::builtin::fnatlas::impl::_foo_Bar9_");
  EXPECT_EQ(options.dispatcherSchemaVersion, 2U);

  options = parse({"-o", "out/a.bin", "-MT", "target.bin"});
  EXPECT_EQ(options.dependencyTarget, "target.bin");
  EXPECT_TRUE(parse({}).implNamespace.empty());
}

TEST_F(CommandLineTest, WorkingDirectoryResolvesTheOutputPaths) {
  Options options = parse({"-o",
                           "out/a.bin",
                           "-working_directory",
                           "/w",
                           "-c=src/a.cpp",
                           "-E",
                           "src/a.cpp",
                           "-p",
                           "cc.json",
                           "-MF",
                           "/abs/a.d",
                           "-oj",
                           "m.json",
                           "-ocdir",
                           "gen",
                           "-name-in-compile-commands",
                           "n.cpp",
                           "-module",
                           "m",
                           "-modver",
                           "v"});
  // Relative output and database paths are joined to /w, while the absolute /abs/a.d is kept. The
  // source file and the dependency target keep the spelling of the command line, although the same
  // -o value is resolved for dataFile.
  EXPECT_EQ(options.workingDirectory, "/w");
  EXPECT_EQ(options.dataFile, "/w/out/a.bin");
  EXPECT_EQ(options.dependencyTarget, "out/a.bin");
  EXPECT_EQ(options.compilationDatabase, "/w/cc.json");
  EXPECT_EQ(options.dependencyFile, "/abs/a.d");
  EXPECT_EQ(options.jsonPath, "/w/m.json");
  EXPECT_EQ(options.outputDirectory, "/w/gen");
  EXPECT_EQ(options.nameInCompileCommands, "/w/n.cpp");
  EXPECT_EQ(options.sourceFile, "src/a.cpp");
  EXPECT_EQ(options.moduleName, "m");
  EXPECT_EQ(options.exportedSymbolName, "v");
}

TEST_F(CommandLineTest, WorkingDirectoryPathsThatExistBecomeCanonical) {
  testing::TemporaryFolder folder;
  std::filesystem::create_directories(folder.path() / "real" / "gen");
  std::filesystem::create_directories(folder.path() / "other");
  std::filesystem::create_directory_symlink(folder.path() / "real", folder.path() / "link");
  // The temporary folder may itself lie behind a link, so expected canonical paths start from its
  // resolved form.
  const std::string canonicalRoot = std::filesystem::canonical(folder.path()).string();

  const Options options =
      parse({"-working_directory", folder.file("link"), "-ocdir", "./gen/../gen", "-oj", "missing/../m.json"});
  EXPECT_EQ(options.workingDirectory, folder.file("link"));  // absolute: left alone
  // link/gen/../gen exists and is resolved through the link to real/gen. The folder missing does
  // not exist, so the JSON path stays the plain join, with its link and dots kept.
  EXPECT_EQ(options.outputDirectory, canonicalRoot + "/real/gen");
  EXPECT_EQ(options.jsonPath, folder.file("link") + "/missing/../m.json");

  // A relative working directory is resolved against the current directory first.
  const std::filesystem::path current = std::filesystem::current_path();
  std::filesystem::current_path(folder.path() / "other");
  const Options relative = parse({"-working_directory", "../link", "-o", "a.bin"});
  // The current directory belongs to the whole process, so it goes back before later tests run.
  std::filesystem::current_path(current);
  EXPECT_EQ(relative.workingDirectory, canonicalRoot + "/real");
  EXPECT_EQ(relative.dataFile, canonicalRoot + "/real/a.bin");
}

TEST_F(CommandLineTest, DataFileListKeepsNonEmptyLinesAsRead) {
  testing::TemporaryFolder folder;
  // Six lines give four names: the two empty ones are dropped, the line of two blanks is kept
  // untrimmed, and the last counts without a newline.
  testing::writeFile(folder.file("list.txt"), "a.bin\n\n  \nrel/b.bin\n\nc.bin");
  testing::writeFile(folder.file("empty.txt"), "");

  Options options = parse({"-clink", folder.file("list.txt")});
  EXPECT_EQ(options.dataFiles, (std::vector<std::string>{"a.bin", "  ", "rel/b.bin", "c.bin"}));
  EXPECT_TRUE(options.writesModuleOutput());

  // The list's own path is resolved against the working directory even though that option comes
  // later.
  options = parse({"-clink", "empty.txt", "-working_directory", folder.path().string()});
  EXPECT_TRUE(options.dataFiles.empty());
}

TEST_F(CommandLineTest, VerboseLogGoesToTheLogFile) {
  testing::TemporaryFolder folder;
  testing::writeFile(folder.file("run.log"), "old text\n");
  parse({"-log", folder.file("run.log")});
  writeVerboseLog("first ");
  writeVerboseLog("second");
  // The earlier text is gone, and the file is read with no close in between, so a write must reach
  // it at once.
  EXPECT_EQ(testing::readFile(folder.file("run.log")), "first second");
}

TEST_F(CommandLineTest, VerboseLogFallsBackToTheStandardLog) {
  ::testing::internal::CaptureStderr();
  writeVerboseLog("while off");
  // A log file that cannot be opened is no error: later text goes to std::clog, which writes to
  // standard error. Text logged before -log is dropped.
  parse({"-log", "/nonexistent-folder/run.log"});
  writeVerboseLog("to clog");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "to clog");
}

TEST_F(CommandLineTest, FailedLogWritesAreReportedOnTheStandardLogEachTime) {
  if (!std::filesystem::exists("/dev/full")) {
    GTEST_SKIP() << "no /dev/full";
  }
  // /dev/full opens normally but fails on write, so this reaches the write failure and not the
  // fallback for a file that does not open. The first failure must not silence the report of the
  // second.
  parse({"-log", "/dev/full"});
  ::testing::internal::CaptureStderr();
  writeVerboseLog("one");
  writeVerboseLog("two");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "failed to write to verbose log: one\nfailed to write to verbose log: two\n");
}

// Runs the parse in a child process; the child's standard output goes to `stdoutPath`.
void parseInChild(const std::vector<std::string>& words, const std::string& stdoutPath) {
  // A death test matches standard error only, so standard output is sent to a file that the parent
  // can read afterwards.
  if (std::freopen(stdoutPath.c_str(), "w", stdout) == nullptr) {
    std::_Exit(99);
  }
  parse(words);
  // Reached only if parsing returns. 98 and 99 differ from the expected codes 0, 11 and 12, so
  // neither outcome can pass for a proper exit.
  std::_Exit(98);
}

using CommandLineDeathTest = CommandLineTest;

TEST_F(CommandLineDeathTest, WrongCommandLinesEndTheProcess) {
  struct Case {
    std::vector<std::string> words;
    std::string expectedStart;
  };
  const std::string wrong = "Error WRONG_PROG_COMMANDLINE: Wrong commandline option for fnatlas. ";
  const std::string onlyIdentifier = "a module name may hold only ASCII letters, digits and underscores.\n";
  // expectedStart is a prefix, so some rows check just the error kind. A newline in a module name
  // must come back as a backslash and an n, which keeps the message on one line. -clink with
  // -ocdir needs a module name, unlike the scan with -ocdir tested above.
  const Case cases[] = {
      {{"-fix", "abc"}, wrong},
      {{"-bogus"}, wrong + "unrecognised option '-bogus'"},
      {{"-mod", "m"}, wrong + "option '-mod' is ambiguous and matches '--module', and '--modver'\n\n"},
      {{"-o", "a", "-o", "b"}, wrong},
      {{"-o"}, wrong},
      {{"-experimental=maybe"}, wrong},
      {{"-E", "a.cpp", "-c=b.cpp"}, "Error WRONG_PROG_COMMANDLINE: -c and -E specify different files.\n"},
      {{"-E", "a.cpp", "-clink", "list.txt"}, "Error WRONG_PROG_COMMANDLINE: Cannot use -clink with -c.\n"},
      {{"-c=a.cpp", "-clink", "list.txt"}, "Error WRONG_PROG_COMMANDLINE: Cannot use -clink with -c.\n"},
      {{"-clink", "/nonexistent/list.txt"}, "Error SYSTEM_IO_ERROR: Unable to open /nonexistent/list.txt\n"},
      {{"-module", "foo.bar"}, "Error WRONG_PROG_COMMANDLINE: Invalid module name 'foo.bar': " + onlyIdentifier},
      {{"-module", "m\n#error x"}, "Error WRONG_PROG_COMMANDLINE: Invalid module name 'm\\n#error x': "},
      {{"-module", "a-b"}, "Error WRONG_PROG_COMMANDLINE: Invalid module name 'a-b': "},
      {{"-module", "a b"}, "Error WRONG_PROG_COMMANDLINE: Invalid module name 'a b': "},
      {{"-module", "caf\xc3\xa9"}, "Error WRONG_PROG_COMMANDLINE: Invalid module name 'caf\xc3\xa9': "},
      {{"-clink", "/dev/null", "-ocdir", "gen"},
       "Error WRONG_PROG_COMMANDLINE: No module name was given: the generated sources that -ocdir asks for need one; "
       "name the module with -module <name>.\n"},
  };
  testing::TemporaryFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.words));
    // A list file that cannot be opened exits with 11, a wrong command line with 12.
    const int code = c.expectedStart.starts_with("Error SYSTEM_IO_ERROR") ? 11 : 12;
    EXPECT_EXIT(parseInChild(c.words, folder.file("out.txt")), ::testing::ExitedWithCode(code),
                StartsWith(c.expectedStart));
  }
}

TEST_F(CommandLineDeathTest, LibraryErrorsShowTheReasonAndTheUsage) {
  testing::TemporaryFolder folder;
  EXPECT_EXIT(parseInChild({"-fix", "abc"}, folder.file("out.txt")), ::testing::ExitedWithCode(12),
              ::testing::AllOf(HasSubstr("fnatlas. the argument ('abc') for option '--fix' is invalid\n\n"),
                               HasSubstr("Allowed command line options:\n"), HasSubstr("general options:\n"),
                               HasSubstr("--working_directory")));
}

TEST_F(CommandLineDeathTest, HelpPrintsTheUsage) {
  testing::TemporaryFolder folder;
  // The first list spells out its type and the bare braces after it take theirs from it. In the
  // last one --help wins over -v: the usage is printed, not the banner.
  for (const std::vector<std::string>& words : {std::vector<std::string>{"-help"}, {"-?"}, {"--help", "-v"}}) {
    SCOPED_TRACE(::testing::PrintToString(words));
    EXPECT_EXIT(parseInChild(words, folder.file("usage.txt")), ::testing::ExitedWithCode(0), ::testing::IsEmpty());
    const std::string usage = testing::readFile(folder.file("usage.txt"));
    EXPECT_THAT(usage, StartsWith("\nAllowed command line options:\n"));
    for (const char* caption : {"Command line options used to parse a cpp file:", "distcc support:", "code generation:",
                                "general options:"}) {
      EXPECT_THAT(usage, HasSubstr(caption));
    }
    EXPECT_THAT(usage, HasSubstr("prints usage message"));
    EXPECT_THAT(usage, HasSubstr("2 : log suggested fixes and modify the \n"));
  }
}

TEST_F(CommandLineDeathTest, VersionBanner) {
  testing::TemporaryFolder folder;
  // The child runs the same executable, so the folder found here is the one its banner must show.
  const std::string ownFolder = std::filesystem::canonical("/proc/self/exe").parent_path().string();
  EXPECT_EXIT(
      parseInChild({"-v"}, folder.file("out.txt")), ::testing::ExitedWithCode(0),
      ::testing::AllOf(
          StartsWith("clang version 19.1.7\nInstalledDir: " FNATLAS_CLANG_INSTALL_DIR "\nFnatlasDir: " + ownFolder +
                     "\n#include \"...\" search starts here:\n"
                     "#include <...> search starts here:\n /usr/include/c++/"),
          HasSubstr("\n /usr/include\n " FNATLAS_CLANG_INSTALL_DIR "/include\n"),
          EndsWith(" " FNATLAS_CLANG_RESOURCE_DIR "/include\nEnd of search list.\n")));
  // The banner goes to standard error and leaves standard output empty, the reverse of the usage.
  EXPECT_EQ(testing::readFile(folder.file("out.txt")), "");
}

}  // namespace
}  // namespace fnatlas
