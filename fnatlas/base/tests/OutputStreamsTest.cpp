/*
 * Tests a set of output streams that gathers the text of a run and puts it in place when the set
 * is closed. A typical test opens the set on a scratch folder, writes through its streams, closes
 * it and compares the files on disk. Beyond contents, the tests pin which files a combination of
 * options creates, which files keep their time stamps, and that a failed or abandoned run leaves
 * earlier outputs as they were. Failures end the process, so they are provoked in a child process
 * or a death test.
 */
#include "fnatlas/base/OutputStreams.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fnatlas/base/Options.h"
#include "fnatlas/testing/TestFiles.h"
#include "support/testing/SafeWriteCases.h"
#include "support/testing/ScopedTmpfs.h"
#include "support/testing/ScratchFolder.h"

namespace fnatlas {
namespace {

namespace fs = std::filesystem;

// The make fragment of a module with one extra source, as a makefile includes it.
constexpr const char* kMakeFragment =
    "\n"
    "fnatlas_generated_source_dir := $(dir $(lastword $(MAKEFILE_LIST)))\n"
    "MAKEFILE_LIST := $(filter-out $(lastword $(MAKEFILE_LIST)), $(MAKEFILE_LIST))\n"
    "\n"
    "FNATLAS_GENERATED_SRC += MakeVariant_00_01.cpp\n"
    "\n"
    "FNATLAS_GENERATED_HDR := $(addprefix $(fnatlas_generated_source_dir),$(FNATLAS_GENERATED_HDR))\n"
    "FNATLAS_GENERATED_SRC := $(addprefix $(fnatlas_generated_source_dir),$(FNATLAS_GENERATED_SRC))\n"
    "\n"
    "define print_fnatlas_generated_src_newline\n"
    "\n"
    "\n"
    "endef\n"
    "\n"
    ".PHONY : print_fnatlas_generated_src\n"
    "\n"
    "#Helper target for VERBOSE builds\n"
    "print_fnatlas_generated_src:\n"
    "\t@echo 'fnatlas generated sources:'\n"
    "\t$(foreach f,$(sort $(FNATLAS_GENERATED_SRC) $(FNATLAS_GENERATED_HDR))\\\n"
    "\t,@echo '$(f)'$(print_fnatlas_generated_src_newline))\n";

// Lists folders as well as files, which is why "gen" itself appears in the link run below.
// Directory iteration has no specified order, so the names are sorted to make comparison with a
// fixed list possible.
std::vector<std::string> filesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    names.push_back(fs::relative(entry.path(), folder).string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(OutputStreamsTest, WritesEveryFileOfALinkRun) {
  testing::TemporaryFolder folder;
  // The output folder has to exist beforehand; opening the set with a missing one is a fatal
  // error.
  fs::create_directory(folder.path() / "gen");
  Options options;
  options.outputDirectory = folder.file("gen");
  options.jsonPath = folder.file("module.json");

  {
    OutputStreams streams;
    streams.open(options);
    streams.jsonStream() << "{}";
    streams.cppStream() << "// cpp";
    streams.hppStream() << "// hpp";
    const std::string extra = options.outputDirectory + "/MakeVariant_00_01.cpp";
    std::ostream& first = streams.getSourceStream(extra);
    // Asking twice for one path must give the same stream, so that text written from several
    // places ends up in one file.
    EXPECT_EQ(&streams.getSourceStream(extra), &first);
    first << "// extra";
    // The test writes just this line; the lines around it in kMakeFragment come from the set
    // itself.
    streams.mkStream() << "FNATLAS_GENERATED_SRC += MakeVariant_00_01.cpp\n";
    std::ostream& dependencies = streams.getDependencyStream(folder.file("module.d"));
    EXPECT_EQ(&streams.getDependencyStream(folder.file("module.d")), &dependencies);
    dependencies << "module.json: a.fnatlas\n";
    streams.close();
  }

  EXPECT_EQ(filesIn(folder.path()), (std::vector<std::string>{"gen", "gen/MakeVariant_00_01.cpp",
                                                              "gen/generated_source.mk", "gen/microservice_impl.cpp",
                                                              "gen/microservice_impl.hpp", "module.d", "module.json"}));
  EXPECT_EQ(testing::readFile(folder.file("module.d")), "module.json: a.fnatlas\n");
  EXPECT_EQ(testing::readFile(folder.file("module.json")), "{}");
  EXPECT_EQ(testing::readFile(folder.file("gen/microservice_impl.cpp")), "// cpp");
  EXPECT_EQ(testing::readFile(folder.file("gen/microservice_impl.hpp")), "// hpp");
  EXPECT_EQ(testing::readFile(folder.file("gen/MakeVariant_00_01.cpp")), "// extra");
  EXPECT_EQ(testing::readFile(folder.file("gen/generated_source.mk")), kMakeFragment);
}

TEST(OutputStreamsTest, UnwantedOutputsCreateNoFiles) {
  struct Case {
    const char* name;
    bool dataFile, jsonPath, outputDirectory;
    std::vector<std::string> files;
  };
  // A data file output suppresses the JSON document even when a path for it is given, so the
  // second case expects an empty folder.
  const Case cases[] = {
      {"-o alone", true, false, false, {}},
      {"-o and -oj: no JSON document", true, true, false, {}},
      {"-oj alone", false, true, false, {"m.json"}},
      {"-ocdir alone", false, false, true, {"generated_source.mk", "microservice_impl.cpp", "microservice_impl.hpp"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TemporaryFolder folder;
    Options options;
    options.dataFile = c.dataFile ? folder.file("a.bin") : "";
    options.jsonPath = c.jsonPath ? folder.file("m.json") : "";
    options.outputDirectory = c.outputDirectory ? folder.path().string() : "";
    {
      OutputStreams streams;
      streams.open(options);
      streams.jsonStream() << "{}";
      // An empty path selects a stream that discards its text. It must stay in a good state, so
      // that callers can write to it without a check of their own.
      streams.getSourceStream("") << "discarded";
      EXPECT_TRUE(streams.getSourceStream("").good());
      streams.getDependencyStream("") << "discarded";
      streams.close();
    }
    // The JSON text was sent in every case, so a missing file means that the stream dropped it,
    // not that nothing was written.
    EXPECT_EQ(filesIn(folder.path()), c.files);
  }
}

TEST(OutputStreamsTest, ClosingIsDoneOnceAndAnUnopenedSetWritesNothing) {
  testing::TemporaryFolder folder;
  Options options;
  options.outputDirectory = folder.path().string();
  OutputStreams streams;
  // Closing before opening must do nothing, since no options have named a file yet, and it must
  // not stop the set from being opened later.
  streams.close();
  streams.mkStream() << "discarded while not open";
  streams.open(options);
  // Moving hands over the duty to finish the files; if both objects did so, the tail of the make
  // fragment could be written by the wrong one or twice.
  OutputStreams moved = std::move(streams);
  streams.close();  // NOLINT(bugprone-use-after-move): a moved-from set must close without writing
  // The fragment comes into being at close, so its absence here shows that the moved-from set
  // wrote nothing.
  EXPECT_FALSE(fs::exists(folder.file("generated_source.mk")));
  moved.close();
  moved.close();
  const std::string fragment = testing::readFile(folder.file("generated_source.mk"));
  EXPECT_THAT(fragment, ::testing::EndsWith("$(print_fnatlas_generated_src_newline))\n"));
  // The first and last occurrence coincide only when the text does not occur twice, so this shows
  // that the second close added no second tail.
  EXPECT_EQ(fragment.find("FNATLAS_GENERATED_HDR :="), fragment.rfind("FNATLAS_GENERATED_HDR :="));
}

TEST(OutputStreamsTest, ASetDestroyedWithoutClosingKeepsThePreviousOutputs) {
  testing::TemporaryFolder folder;
  Options options;
  options.jsonPath = folder.file("m.json");
  options.outputDirectory = folder.path().string();
  // The temporary stream is destroyed at the end of the statement, so the earlier text is on disk
  // before the set is opened.
  std::ofstream(options.jsonPath) << "previous";
  {
    OutputStreams streams;
    streams.open(options);
    // The scope ends without close, as when a run is abandoned; the destructor must drop the text
    // and not publish half a document.
    streams.jsonStream() << "half a document";
  }
  EXPECT_EQ(testing::readFile(options.jsonPath), "previous");
  // The list also shows that no temporary file stays behind and that no generated source was
  // created.
  EXPECT_EQ(filesIn(folder.path()), (std::vector<std::string>{"m.json"}));
}

// Runs `write` in a child process, since a file that cannot be written ends the process through reportError; true
// when the child ended with status 0.
bool succeedsInChild(const std::function<void()>& write) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::unsetenv("FNATLAS_NO_TERMINATE");
    // Returning from this call means success, since a failed write ends the child inside it with a
    // nonzero status.
    write();
    // Skips the exit handlers and static destructors that the child inherited from the test
    // process through fork.
    std::_Exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // The exit status has a meaning only after a normal exit, so a child killed by a signal counts
  // as a failure too.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(OutputStreamsTest, TheJsonDocumentGeneratedSourcesAndDependencyFileAreWrittenSafely) {
  SCOPED_TRACE("JSON document (-oj)");
  // The lambda turns one whole run of the set, from open to close, into a single write of the
  // content to the target, and returns whether it worked.
  support::testing::expectSafeWrites([](const fs::path& target, const std::string& content) {
    return succeedsInChild([&] {
      Options options;
      options.jsonPath = target.string();
      OutputStreams streams;
      streams.open(options);
      streams.jsonStream() << content;
      streams.close();
    });
  });
  // The streams that are asked for by the path of their file.
  const struct {
    const char* name;
    // A pointer to member function lets both kinds of stream share one test body, which differs
    // only in the method called on the set.
    std::ostream& (OutputStreams::*stream)(const std::string&);
  } streamsByPath[] = {{"generated source", &OutputStreams::getSourceStream},
                       {"dependency file (-MF)", &OutputStreams::getDependencyStream}};
  for (const auto& byPath : streamsByPath) {
    SCOPED_TRACE(byPath.name);
    support::testing::expectSafeWrites([&](const fs::path& target, const std::string& content) {
      return succeedsInChild([&] {
        // This set is never opened: streams asked for by path take their file from the argument
        // and need no options.
        OutputStreams streams;
        (streams.*byPath.stream)(target.string()) << content;
        streams.close();
      });
    });
  }
}

// The generated sources and the dependency file keep their time stamps when their text is unchanged; the JSON
// document, the link rule's target, always gets a new one.
TEST(OutputStreamsTest, FilesWhoseTextIsUnchangedAreLeftUntouchedButTheJsonDocument) {
  testing::TemporaryFolder folder;
  Options options;
  options.jsonPath = folder.file("m.json");
  options.outputDirectory = folder.path().string();
  // Each call uses a new set, as a separate run would, so nothing but the files on disk links one
  // call to the next.
  const auto writeAll = [&](const std::string& text) {
    OutputStreams streams;
    streams.open(options);
    streams.jsonStream() << text;
    streams.cppStream() << text;
    streams.getSourceStream(folder.file("MakeVariant_00_01.cpp")) << text;
    streams.getDependencyStream(folder.file("m.d")) << text;
    streams.close();
  };
  // Each file's inode and modification second; every file is first dated back, so that a new time stamp shows.
  const auto stamps = [&](bool dateBack) {
    std::map<std::string, std::pair<ino_t, std::time_t>> found;
    for (const std::string& name : filesIn(folder.path())) {
      // The first element is the access time and the second the modification time; both are set to
      // second 1000 of the epoch.
      const timespec old[2] = {{1000, 0}, {1000, 0}};
      EXPECT_TRUE(!dateBack || ::utimensat(AT_FDCWD, folder.file(name).c_str(), old, 0) == 0);
      // The status is read after the dating back, so the map holds 1000 as the modification second
      // when dateBack is true.
      struct stat status{};
      EXPECT_EQ(::stat(folder.file(name).c_str(), &status), 0);
      found[name] = {status.st_ino, status.st_mtim.tv_sec};
    }
    return found;
  };
  writeAll("same");
  auto first = stamps(true);
  // The subscript operator used below would quietly add a missing entry, so this makes sure that
  // the document was really found.
  ASSERT_EQ(first.count("m.json"), 1u);
  writeAll("same");
  auto second = stamps(false);
  // The text was the same, yet the time has moved on from 1000: the document was written anew.
  EXPECT_GT(second["m.json"].second, 1000);
  // The document is expected to differ, so it leaves both maps; the remaining files must match in
  // inode and time.
  second.erase("m.json");
  first.erase("m.json");
  EXPECT_EQ(second, first);
  writeAll("changed");
  auto third = stamps(false);
  for (const char* name : {"microservice_impl.cpp", "MakeVariant_00_01.cpp", "m.d"}) {
    // A file with new text is put in place of the old one and not rewritten in place, which shows
    // as a different inode.
    EXPECT_NE(third[name].first, first[name].first) << name;
  }
}

TEST(OutputStreamsDeathTest, AFileThatCannotBeWrittenAtCloseIsFatal) {
  testing::TemporaryFolder folder;
  Options options;
  options.outputDirectory = folder.file("gen");
  fs::create_directory(options.outputDirectory);
  // Opening succeeds because the folder still exists. Removing it afterwards makes the failure
  // arise in close, which has to report it and not lose the output silently.
  EXPECT_EXIT(
      {
        OutputStreams streams;
        streams.open(options);
        fs::remove_all(options.outputDirectory);
        streams.close();
      },
      ::testing::ExitedWithCode(11), ::testing::StartsWith("Error SYSTEM_IO_ERROR: Cannot create file: "));
}

TEST(OutputStreamsDeathTest, ARunWhoseLastFileCannotBeWrittenChangesNoFile) {
  testing::TemporaryFolder folder;
  // The JSON document gets a small file system of its own. Filling it makes that one write fail
  // while the outputs in "gen" still have room.
  const support::testing::ScopedTmpfs full(folder.path() / "full", 64 * 1024);
  if (!full.mounted()) {
    GTEST_SKIP() << "mounting a small tmpfs needs root";
  }
  Options options;
  options.jsonPath = (full.path() / "m.json").string();
  options.outputDirectory = folder.file("gen");
  const std::string extra = options.outputDirectory + "/MakeVariant_00_01.cpp";
  const std::string dependencyFile = options.outputDirectory + "/m.d";
  const std::vector<std::string> outputs = {options.jsonPath,
                                            extra,
                                            dependencyFile,
                                            options.outputDirectory + "/generated_source.mk",
                                            options.outputDirectory + "/microservice_impl.cpp",
                                            options.outputDirectory + "/microservice_impl.hpp"};
  for (const std::string& path : outputs) {
    // Each old text contains its own path, so a file that received the text of another would be
    // noticed as well.
    support::testing::writeText(path, "previous " + path);
  }
  // Filled only after the old document is in place, since there would be no room for it
  // afterwards.
  full.fill();
  // The set has to find out that the document cannot be written before it replaces any other file.
  // Otherwise new sources would stand beside an old document; the loop below checks that each old
  // text survived.
  EXPECT_EXIT(
      {
        OutputStreams streams;
        streams.open(options);
        streams.jsonStream() << "{ \"a new document\" : 1 }";
        streams.cppStream() << "// new cpp";
        streams.hppStream() << "// new hpp";
        streams.getSourceStream(extra) << "// new extra";
        streams.getDependencyStream(dependencyFile) << "m.json: a.fnatlas\n";
        streams.close();
      },
      ::testing::ExitedWithCode(11),
      ::testing::StartsWith("Error SYSTEM_IO_ERROR: Cannot create file: " + options.jsonPath + "\n"));
  for (const std::string& path : outputs) {
    EXPECT_EQ(testing::readFile(path), "previous " + path);
  }
  // Neither folder may keep a temporary file of the failed run, so the full lists are compared and
  // not just the contents.
  EXPECT_EQ(filesIn(folder.file("gen")),
            (std::vector<std::string>{"MakeVariant_00_01.cpp", "generated_source.mk", "m.d", "microservice_impl.cpp",
                                      "microservice_impl.hpp"}));
  EXPECT_EQ(filesIn(full.path()), (std::vector<std::string>{".filler", "m.json"}));
}

TEST(OutputStreamsDeathTest, AFileThatCannotBeCreatedIsFatal) {
  testing::TemporaryFolder folder;
  Options options;
  // The parent folder is never created. Opening alone already reports this, so the statement needs
  // neither a write nor a close.
  options.jsonPath = folder.file("missing/m.json");
  EXPECT_EXIT(
      {
        OutputStreams streams;
        streams.open(options);
      },
      ::testing::ExitedWithCode(11),
      ::testing::StartsWith("Error SYSTEM_IO_ERROR: Cannot create file: " + options.jsonPath + "\n"));

  // Without a JSON path the folder for the sources is what fails, and the make fragment is the
  // file named in the message.
  options.jsonPath.clear();
  options.outputDirectory = folder.file("missing");
  EXPECT_EXIT(
      {
        OutputStreams streams;
        streams.open(options);
      },
      ::testing::ExitedWithCode(11),
      ::testing::StartsWith("Error SYSTEM_IO_ERROR: Cannot create file: " + options.outputDirectory +
                            "/generated_source.mk\n"));
}

}  // namespace
}  // namespace fnatlas
