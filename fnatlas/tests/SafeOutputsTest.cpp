// Runs the fnatlas binary against the table of target kinds for every file it writes: the source that -fix 2
// rewrites, the dependency file of -MF and the JSON document of -oj. The binary runs with
// SIGXFSZ at its default action, so a file-size limit shows whether fnatlas itself turns it into a write error.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/testing/SafeWriteCases.h"
#include "support/testing/ScopedTmpfs.h"
#include "support/testing/ScratchFolder.h"

// Runs fnatlas as a child process and compares the files and messages it leaves with known text.
// Each run goes through runFnatlas, which gathers exit state and standard error into a FnatlasRun.
// Three tests hand expectSafeWrites one callback that runs fnatlas on a target path and one that
// gives the text expected there; two of them first take that text from a plain reference run. The
// last test fills a small file system instead and checks that a failing link run leaves the
// earlier outputs as they were.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using support::testing::readText;
using support::testing::ScratchFolder;
using support::testing::writeText;

const fs::path kBinary = FNATLAS_BINARY;

// A source without tags, and one whose misspelt tag -fix 2 corrects.
constexpr const char* kSource = "int plus(int a, int b) { return a + b; }\n";
// Differs from kFixedTag in the spelling of the tag alone, so a rewrite that touched anything else
// would not match.
constexpr const char* kMisspeltTag = "/// Adds two values.\n/// @retrn the sum\nint plus(int a, int b);\n";
constexpr const char* kFixedTag = "/// Adds two values.\n/// @return the sum\nint plus(int a, int b);\n";

struct FnatlasRun {
  bool exited = false;
  // Holds the exit code if exited is true, otherwise the negated signal number; -1 with exited
  // false is also the state of a run that never started.
  int status = -1;
  std::string errors;
  bool succeeded() const { return exited && status == 0; }
};

// Runs fnatlas in the current working folder, standard output and error going to files in `logs`.
FnatlasRun runFnatlas(const std::vector<std::string>& arguments, const fs::path& logs) {
  std::vector<std::string> words = {kBinary.string()};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // The pointers refer into the strings of words, so words must not grow or change from here until
  // the spawn.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  const std::string errorsPath = (logs / "stderr").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // O_TRUNC matters because a test may use one logs folder for a compile run and then a link run;
  // only the messages of the latest run remain.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, (logs / "stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  // A signal ignored by the parent stays ignored across exec, so the child's action is reset
  // explicitly rather than inherited from the test process.
  sigaddset(&defaults, SIGXFSZ);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  // Without this flag posix_spawn ignores the signal set stored above.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  pid_t pid = 0;
  // Takes argv[0] as a path without searching PATH, and returns the error number instead of
  // setting errno.
  const int spawned = posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  FnatlasRun run;
  if (spawned != 0) return run;
  int status = 0;
  ::waitpid(pid, &status, 0);
  run.exited = WIFEXITED(status);
  // An exit with code 11 gives 11, while death through SIGKILL gives -9, so the two cases cannot
  // be confused.
  run.status = run.exited ? WEXITSTATUS(status) : -WTERMSIG(status);
  // Read only after waitpid, when the child can no longer be writing its messages.
  run.errors = readText(errorsPath);
  return run;
}

// A compilation database in `folder` with one entry: `source`, compiled as C++ with the tag flags.
fs::path writeDatabase(const fs::path& folder, const fs::path& source) {
  // Normalizing is purely lexical: /tmp/x/../a.cpp becomes /tmp/a.cpp, but a symbolic link keeps
  // its own name instead of being replaced by what it points to.
  const std::string file = fs::absolute(source).lexically_normal().string();
  const fs::path database = folder / "compile_commands.json";
  // The directory entry is the folder the child inherits as its working folder, and -x c++ fixes
  // the language whatever the file name ends in.
  writeText(database, "[{\"directory\": \"" + fs::current_path().string() + "\", \"file\": \"" + file +
                          "\", \"command\": \"clang++ -x c++ -std=c++20 -c " + file + " " FNATLAS_TAG_FLAGS "\"}]");
  return database;
}

// A failed run must say so on standard error.
bool reportedSuccess(const FnatlasRun& run) {
  // A run may fail here without failing the test, provided it exits by itself and prints
  // something; the caller gets false and judges the rest.
  if (!run.succeeded()) {
    EXPECT_TRUE(run.exited) << "fnatlas ended through signal " << -run.status;
    EXPECT_NE(run.errors, "") << "fnatlas failed without a message";
  }
  return run.succeeded();
}

// Compiles `kSource` in `folder`: the source and its data file.
fs::path compiledSource(const fs::path& folder) {
  const fs::path source = folder / "a.cpp";
  writeText(source, kSource);
  const fs::path database = writeDatabase(folder, source);
  const fs::path data = folder / "a.fnatlas";
  // EXPECT is used because the ASSERT macros cannot return from a function that has a result.
  EXPECT_TRUE(runFnatlas({"-c=" + source.string(), "-p", database.string(), "-o", data.string()}, folder).succeeded());
  return data;
}

TEST(SafeOutputsTest, FixedSourcesAreWrittenSafely) {
  support::testing::WriterKind kind;
  // The target is the source being compiled as well as the output, so it has to exist with the
  // misspelt tag before fnatlas runs.
  kind.rewritesExistingFile = true;
  kind.oldContent = kMisspeltTag;
  support::testing::expectSafeWrites(
      [](const fs::path& target, const std::string&) {
        const ScratchFolder scratch("fnatlas-fix-");
        // The database, data file and logs stay in the scratch folder, leaving the target as the
        // one path under test.
        const fs::path database = writeDatabase(scratch.path(), target);
        return reportedSuccess(
            runFnatlas({"-c=" + target.string(), "-p", database.string(), "-o", scratch.file("a.fnatlas"), "-fix", "2"},
                       scratch.path()));
      },
      [](const std::string&) { return std::string(kFixedTag); }, kind);
}

TEST(SafeOutputsTest, DependencyFilesAreWrittenSafely) {
  const ScratchFolder reference("fnatlas-reference-");
  const fs::path source = reference / "a.cpp";
  writeText(source, kSource);
  const fs::path database = writeDatabase(reference.path(), source);
  // Source and database are the same for each call, so runs differ only in their output options
  // and logs folder.
  const auto compile = [&](const std::vector<std::string>& outputs, const fs::path& logs) {
    std::vector<std::string> arguments = {"-c=" + source.string(), "-p", database.string()};
    arguments.insert(arguments.end(), outputs.begin(), outputs.end());
    return runFnatlas(arguments, logs);
  };
  // Stops the test on failure, since there would be no reference text to compare the later runs
  // with.
  ASSERT_TRUE(compile({"-o", reference.file("a.fnatlas"), "-MF", reference.file("a.d")}, reference.path()).succeeded());
  const std::string dependencies = readText(reference / "a.d");

  support::testing::expectSafeWrites(
      [&](const fs::path& target, const std::string&) {
        const ScratchFolder logs("fnatlas-logs-");
        // Keeps the -o path of the reference run, because the expected text was produced with it.
        return reportedSuccess(compile({"-o", reference.file("a.fnatlas"), "-MF", target.string()}, logs.path()));
      },
      [&](const std::string&) { return dependencies; });
}

TEST(SafeOutputsTest, TheJsonDocumentOfALinkRunIsWrittenSafely) {
  const ScratchFolder reference("fnatlas-reference-");
  const fs::path data = compiledSource(reference.path());
  writeText(reference / "list.txt", data.string() + "\n");
  // Only the JSON path and the logs folder vary, so the reference document can serve for each
  // target.
  const auto link = [&](const fs::path& json, const fs::path& logs) {
    return runFnatlas({"-clink", reference.file("list.txt"), "-module", "demo", "-oj", json.string()}, logs);
  };
  ASSERT_TRUE(link(reference / "demo.json", reference.path()).succeeded());
  const std::string document = readText(reference / "demo.json");

  support::testing::expectSafeWrites(
      [&](const fs::path& target, const std::string&) {
        const ScratchFolder logs("fnatlas-logs-");
        return reportedSuccess(link(target, logs.path()));
      },
      [&](const std::string&) { return document; });
}

// The JSON document is the last output a link run writes: when it cannot be written, none of the others (the make
// dependency file included) changes.
TEST(SafeOutputsTest, ALinkRunWhoseLastOutputFailsChangesNoOutput) {
  const ScratchFolder scratch("fnatlas-link-");
  // Declared after scratch and therefore destroyed first, while the folder containing the mount
  // point still exists.
  const support::testing::ScopedTmpfs full(scratch / "full", 64 * 1024);
  if (!full.mounted()) {
    GTEST_SKIP() << "mounting a small tmpfs needs root";
  }
  const fs::path data = compiledSource(scratch.path());
  writeText(scratch / "list.txt", data.string() + "\n");
  const fs::path json = full.path() / "demo.json";
  const std::vector<fs::path> outputs = {json, scratch / "gen" / "generated_source.mk",
                                         scratch / "gen" / "microservice_impl.cpp",
                                         scratch / "gen" / "microservice_impl.hpp", scratch / "gen" / "demo.d"};
  for (const fs::path& output : outputs) {
    writeText(output, "previous " + output.filename().string());
  }
  // Must follow the loop above: the old demo.json lies on this file system and needs room to be
  // written.
  full.fill();
  const FnatlasRun run = runFnatlas({"-clink", scratch.file("list.txt"), "-module", "demo", "-ocdir",
                                     scratch.file("gen"), "-oj", json.string(), "-MF", scratch.file("gen/demo.d")},
                                    scratch.path());
  // The exact code tells the reported write error from other failures; a death through a signal
  // would be negative.
  EXPECT_EQ(run.status, 11);
  EXPECT_EQ(run.errors, "Error SYSTEM_IO_ERROR: Cannot create file: " + json.string() + "\n");
  for (const fs::path& output : outputs) {
    EXPECT_EQ(readText(output), "previous " + output.filename().string()) << output;
  }
  // The four entries are the listed outputs except demo.json, which lies on the tmpfs.
  EXPECT_EQ(std::distance(fs::directory_iterator(scratch / "gen"), fs::directory_iterator()), 4)
      << "a temporary file is left";
}

}  // namespace
