// Runs the fnatlas binary on every fixture folder under cases/ and compares what it did with what the folder
// expects. A fixture folder holds:
//   args          one command line per line (words separated by blanks; @DIR@ is the run's work folder; a line
//                 ending in "> name" writes its standard output to that file of the work folder); every run but
//                 the last must succeed, the last is compared
//   input/        files copied into the work folder first (@DIR@ inside them is replaced as well, and
//                 @TAG_FLAGS@ by the "-fcomment-block-commands=" argument of every known tag); when a command
//                 line passes "-p compile_commands.json" and input/ brings none, default_compile_commands.json
//                 (one entry: a.cpp, compiled with -std=c++20 and the tag flags) is copied in under that name
//   exit_code     the expected exit status
//   stdout        optional: the expected standard output
//   stderr        optional: the expected standard error
//   expected/     optional: files the run must leave in the work folder, with their exact contents
//   absent        optional: paths (one per line) the run must not leave in the work folder
//   env           optional: KEY=VALUE lines added to the environment
//   links         optional: "name target" lines, symbolic links made in the work folder after the input is copied
// No run may leave a temporary file of an output (".<name>.tmp...") in the work folder.
// Every generated source the run leaves (microservice_impl.cpp, MakeVariant_*.cpp, CppClassInfo_*.cpp, which
// include microservice_impl.hpp) must then pass the C++ compiler's syntax check against the stub headers of the
// product runtime in runtime_stubs/, with FNATLAS_CLIENTDIR defined as the work folder.
// Outputs are compared after the work folder's path is replaced by @DIR@ and the fnatlas binary's folder by
// @FNATLAS_DIR@, and scan durations ("duration: N mS") by "duration: @MS@ mS". With FNATLAS_UPDATE_GOLDEN=1 the
// runner rewrites exit_code, stdout, stderr and the files already under expected/ from the actual run.

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/testing/ScratchFolder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const fs::path kCasesDir = FNATLAS_E2E_CASES_DIR;
const fs::path kBinary = FNATLAS_BINARY;
const fs::path kSyntaxCheckCompiler = FNATLAS_SYNTAX_CHECK_CXX;
const fs::path kRuntimeStubsDir = FNATLAS_RUNTIME_STUBS_DIR;
const fs::path kDefaultDatabase = FNATLAS_E2E_DEFAULT_DATABASE;
constexpr const char* kDatabaseName = "compile_commands.json";

using support::testing::readText;
using support::testing::ScratchFolder;
using support::testing::writeText;

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

std::vector<std::string> splitWords(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) {
    words.push_back(word);
  }
  return words;
}

std::vector<std::string> readLines(const fs::path& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) {
      lines.push_back(line);
    }
  }
  return lines;
}

struct RunOutcome {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Runs `program` (looked up in PATH when it has no slash) in `workDir` with the arguments.
RunOutcome runProgram(const fs::path& program, const fs::path& workDir, const std::vector<std::string>& args,
                      const std::vector<std::string>& extraEnv) {
  std::vector<std::string> argStorage{program.string()};
  argStorage.insert(argStorage.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& arg : argStorage) {
    argv.push_back(arg.data());
  }
  argv.push_back(nullptr);

  std::vector<std::string> envStorage;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    envStorage.emplace_back(*entry);
  }
  envStorage.insert(envStorage.end(), extraEnv.begin(), extraEnv.end());
  std::vector<char*> envp;
  for (std::string& entry : envStorage) {
    envp.push_back(entry.data());
  }
  envp.push_back(nullptr);

  const fs::path outPath = workDir.parent_path() / "stdout.txt";
  const fs::path errPath = workDir.parent_path() / "stderr.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  RunOutcome outcome;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    ADD_FAILURE() << "cannot start " << program;
    return outcome;
  }
  int status = 0;
  waitpid(pid, &status, 0);
  outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  outcome.out = readText(outPath);
  outcome.err = readText(errPath);
  return outcome;
}

bool isGeneratedSource(const fs::path& path) {
  const std::string name = path.filename().string();
  return name == "microservice_impl.cpp" ||
         ((name.starts_with("MakeVariant_") || name.starts_with("CppClassInfo_")) && name.ends_with(".cpp"));
}

void expectGeneratedSourcesCompile(const fs::path& workDir, const fs::path& inputDir) {
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(workDir)) {
    if (!entry.is_regular_file() || !isGeneratedSource(entry.path())) {
      continue;
    }
    const std::string source = fs::relative(entry.path(), workDir).string();
    // A file the fixture brought along and the run left as it was is not the generator's.
    if (fs::exists(inputDir / source) && readText(inputDir / source) == readText(entry.path())) {
      continue;
    }
    const RunOutcome outcome = runProgram(kSyntaxCheckCompiler, workDir,
                                          {"-std=c++20", "-fsyntax-only", "-I" + kRuntimeStubsDir.string(),
                                           "-DFNATLAS_CLIENTDIR=" + workDir.string(), source},
                                          {});
    EXPECT_EQ(outcome.exitCode, 0) << "generated source " << source << " does not compile:\n" << outcome.err;
  }
}

// The text of an input file with @DIR@ and @TAG_FLAGS@ replaced.
std::string withPlaceholdersFilledIn(const std::string& text, const std::string& workDir) {
  return replaceAll(replaceAll(text, "@DIR@", workDir), "@TAG_FLAGS@", FNATLAS_TAG_FLAGS);
}

void copyInput(const fs::path& from, const fs::path& to, const std::string& workDir) {
  if (!fs::exists(from)) {
    return;
  }
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(from)) {
    const fs::path target = to / fs::relative(entry.path(), from);
    if (entry.is_directory()) {
      fs::create_directories(target);
    } else {
      writeText(target, withPlaceholdersFilledIn(readText(entry.path()), workDir));
    }
  }
}

bool passesDefaultDatabase(const std::vector<std::string>& commands) {
  for (const std::string& command : commands) {
    const std::vector<std::string> words = splitWords(command);
    if (std::adjacent_find(words.begin(), words.end(), [](const std::string& option, const std::string& value) {
          return option == "-p" && value == kDatabaseName;
        }) != words.end()) {
      return true;
    }
  }
  return false;
}

// The fixture's input, and the default compilation database where its commands pass one and the input has none.
void prepareWorkFolder(const fs::path& caseDir, const fs::path& workDir, const std::vector<std::string>& commands) {
  const std::string workText = workDir.string();
  copyInput(caseDir / "input", workDir, workText);
  if (!fs::exists(caseDir / "input" / kDatabaseName) && passesDefaultDatabase(commands)) {
    writeText(workDir / kDatabaseName, withPlaceholdersFilledIn(readText(kDefaultDatabase), workText));
  }
}

class EndToEnd : public testing::TestWithParam<std::string> {};

TEST_P(EndToEnd, MatchesFixture) {
  const fs::path caseDir = kCasesDir / GetParam();
  const ScratchFolder runDir("fnatlas-e2e-");
  const fs::path workDir = runDir / "work";
  fs::create_directories(workDir);
  const std::string workText = workDir.string();
  const std::vector<std::string> commands = readLines(caseDir / "args");
  ASSERT_FALSE(commands.empty());
  prepareWorkFolder(caseDir, workDir, commands);
  if (fs::exists(caseDir / "links")) {
    for (const std::string& line : readLines(caseDir / "links")) {
      const std::vector<std::string> words = splitWords(line);
      ASSERT_EQ(words.size(), 2u) << line;
      fs::create_symlink(words[1], workDir / words[0]);
    }
  }

  std::vector<std::string> env;
  if (fs::exists(caseDir / "env")) {
    env = readLines(caseDir / "env");
  }
  RunOutcome outcome;
  for (std::size_t i = 0; i < commands.size(); ++i) {
    std::vector<std::string> words = splitWords(replaceAll(commands[i], "@DIR@", workText));
    std::string standardOutputFile;
    if (words.size() >= 2 && words[words.size() - 2] == ">") {
      standardOutputFile = words.back();
      words.resize(words.size() - 2);
    }
    outcome = runProgram(kBinary, workDir, words, env);
    if (!standardOutputFile.empty()) {
      writeText(workDir / standardOutputFile, outcome.out);
    }
    if (i + 1 < commands.size()) {
      ASSERT_EQ(outcome.exitCode, 0) << commands[i] << "\n" << outcome.err;
    }
  }
  const auto normalise = [&](const std::string& text) {
    // Scan durations in the generated timing comment differ from run to run.
    static const std::regex duration("duration: [0-9]+ mS");
    return std::regex_replace(
        replaceAll(replaceAll(text, workText, "@DIR@"), kBinary.parent_path().string(), "@FNATLAS_DIR@"), duration,
        "duration: @MS@ mS");
  };
  const std::string actualOut = normalise(outcome.out);
  const std::string actualErr = normalise(outcome.err);

  const bool update = std::getenv("FNATLAS_UPDATE_GOLDEN") != nullptr;
  if (update) {
    writeText(caseDir / "exit_code", std::to_string(outcome.exitCode) + "\n");
    writeText(caseDir / "stdout", actualOut);
    writeText(caseDir / "stderr", actualErr);
  }

  EXPECT_EQ(std::to_string(outcome.exitCode), splitWords(readText(caseDir / "exit_code")).at(0));
  if (fs::exists(caseDir / "stdout")) {
    EXPECT_EQ(actualOut, readText(caseDir / "stdout"));
  }
  if (fs::exists(caseDir / "stderr")) {
    EXPECT_EQ(actualErr, readText(caseDir / "stderr"));
  }
  if (fs::exists(caseDir / "expected")) {
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(caseDir / "expected")) {
      if (!entry.is_regular_file()) {
        continue;
      }
      const fs::path relative = fs::relative(entry.path(), caseDir / "expected");
      SCOPED_TRACE(relative.string());
      const fs::path produced = workDir / relative;
      ASSERT_TRUE(fs::exists(produced));
      const std::string actual = normalise(readText(produced));
      if (update) {
        writeText(entry.path(), actual);
      }
      EXPECT_EQ(actual, readText(entry.path()));
    }
  }
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(workDir)) {
    const std::string name = entry.path().filename().string();
    EXPECT_FALSE(name.starts_with(".") && name.find(".tmp") != std::string::npos) << "left behind: " << entry.path();
  }
  if (fs::exists(caseDir / "absent")) {
    for (const std::string& path : readLines(caseDir / "absent")) {
      EXPECT_FALSE(fs::exists(workDir / path)) << path;
    }
  }
  expectGeneratedSourcesCompile(workDir, caseDir / "input");
}

// A fresh work folder under the system's temporary folder, removed at the end.
class WorkFolder {
 public:
  explicit WorkFolder(const std::string& name) : root_("fnatlas-e2e-" + name + "-") { fs::create_directories(work()); }

  fs::path work() const { return root_ / "work"; }

 private:
  ScratchFolder root_;
};

// Each regular file under `folder` with its inode and modification time.
std::map<std::string, std::pair<ino_t, std::int64_t>> fileStamps(const fs::path& folder) {
  std::map<std::string, std::pair<ino_t, std::int64_t>> stamps;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    struct stat status{};
    if (entry.is_regular_file() && ::stat(entry.path().c_str(), &status) == 0) {
      stamps[fs::relative(entry.path(), folder).string()] = {
          status.st_ino, std::int64_t{status.st_mtim.tv_sec} * 1'000'000'000 + status.st_mtim.tv_nsec};
    }
  }
  return stamps;
}

// The build contract: what a build rule names as its target (data file and dependency file of a scan, JSON document
// of the link) is replaced on every run, as a compiler replaces its object file; the generated sources, header, make
// fragment and dependency file of the link whose text did not change keep their time stamps, so a build tool that
// re-checks them (Ninja's restat) compiles nothing again.
TEST(EndToEndRebuild, RuleTargetsAreReplacedAndUnchangedGeneratedFilesKept) {
  const fs::path caseDir = kCasesDir / "compile_then_link";
  WorkFolder folder("rebuild");
  const std::string workText = folder.work().string();
  const std::vector<std::string> commands = readLines(caseDir / "args");
  prepareWorkFolder(caseDir, folder.work(), commands);
  const auto runAll = [&] {
    for (const std::string& command : commands) {
      ASSERT_EQ(runProgram(kBinary, folder.work(), splitWords(replaceAll(command, "@DIR@", workText)), {}).exitCode, 0)
          << command;
    }
  };
  runAll();
  auto before = fileStamps(folder.work());
  ASSERT_TRUE(before.count("gen/microservice_impl.cpp"));
  runAll();
  auto after = fileStamps(folder.work());
  for (const char* target : {"a.fnatlas", "a.d", "b.fnatlas", "demo.json"}) {
    SCOPED_TRACE(target);
    ASSERT_TRUE(before.count(target) && after.count(target));
    EXPECT_NE(after[target], before[target]);
    before.erase(target);
    after.erase(target);
  }
  EXPECT_EQ(after, before);
}

// The prerequisites of the one make rule in `rule`, in order.
std::vector<std::string> prerequisites(const std::string& rule) {
  std::vector<std::string> names = splitWords(replaceAll(rule, "\\\n", " "));
  if (!names.empty()) {
    names.erase(names.begin());  // the target
  }
  return names;
}

// The dependency file lists the files as the compiler's own -MD does for the same command: headers reached through
// a symbolic-link include folder with "..", and system headers of a compiler that the database names without a path.
TEST(EndToEndDependencyFile, ListsWhatTheCompilerListsForTheSameCommand) {
  WorkFolder folder("dependencies");
  const fs::path work = folder.work();
  fs::create_directories(work / "sub/real");
  fs::create_directories(work / "sub/inc");
  fs::create_directory_symlink("sub/real", work / "lnk");
  writeText(work / "sub/inc/hv.h", "#pragma once\nint hv;\n");
  writeText(work / "a.cpp", "#include \"hv.h\"\n#include \"inc/hv.h\"\n#include <vector>\n");
  const std::string command = "-std=c++20 -Ilnk/../inc -Isub -c a.cpp -o a.o";
  writeText(work / "compile_commands.json",
            "[{\"directory\": \"" + work.string() + "\", \"file\": \"" + (work / "a.cpp").string() +
                "\", \"command\": \"" + FNATLAS_REFERENCE_COMPILER + " " + command + " " + FNATLAS_TAG_FLAGS + "\"}]");

  std::vector<std::string> compilerArguments = splitWords(command);
  compilerArguments.insert(compilerArguments.end(), {"-MD", "-MF", "compiler.d"});
  const RunOutcome compiled = runProgram(FNATLAS_REFERENCE_COMPILER, work, compilerArguments, {});
  ASSERT_EQ(compiled.exitCode, 0) << compiled.err;
  const RunOutcome scanned =
      runProgram(kBinary, work, {"-c=a.cpp", "-p", "compile_commands.json", "-o", "a.fnatlas", "-MF", "fnatlas.d"}, {});
  ASSERT_EQ(scanned.exitCode, 0) << scanned.err;

  const std::vector<std::string> expected = prerequisites(readText(work / "compiler.d"));
  EXPECT_THAT(expected, ::testing::Contains("lnk/../inc/hv.h"));
  EXPECT_EQ(prerequisites(readText(work / "fnatlas.d")), expected);
  for (const std::string& name : expected) {
    EXPECT_TRUE(fs::exists(work / name)) << name;
  }
}

std::vector<std::string> fixtureNames() {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(kCasesDir)) {
    if (entry.is_directory()) {
      names.push_back(entry.path().filename().string());
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, EndToEnd, testing::ValuesIn(fixtureNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) {
                               c = '_';
                             }
                           }
                           return name;
                         });

}  // namespace
