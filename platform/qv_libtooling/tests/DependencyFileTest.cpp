/*
 * Tests the two ways a dependency file comes about: written directly from target and dependency
 * pairs, and collected by a preprocessor callback during a real Clang run. Both compare the whole
 * text of the file in a scratch folder.
 */
#include "qv_libtooling/DependencyFile.h"

#include <fstream>
#include <memory>

#include <clang/Frontend/CompilerInstance.h>
#include <clang/Frontend/FrontendActions.h>
#include <clang/Lex/Preprocessor.h>
#include <clang/Tooling/Tooling.h>
#include <gtest/gtest.h>

#include "qv_libtooling/DependencyCallback.h"
#include "support/testing/ScratchFolder.h"

namespace qv_libtooling {
namespace {

using ::support::testing::readText;
using ::support::testing::ScratchFolder;

// The pairs arrive unsorted: the two for b.o merge into one rule with y.h before z.h, a.o moves to
// the front, and the space in its header is escaped.
TEST(CreateDependencyFile, WritesSortedRulesAndEmptyFileForNoDependencies) {
  ScratchFolder directory;
  const auto path = directory.path() / "deps.d";
  ASSERT_TRUE(createDependencyFile(path.string(), {{"b.o", "z.h"}, {"a.o", "my file.h"}, {"b.o", "y.h"}}));
  EXPECT_EQ(readText(path), "a.o: \\\n  my\\ file.h\nb.o: \\\n  y.h \\\n  z.h\n");

  // An empty list must still replace the earlier rules with an empty file.
  ASSERT_TRUE(createDependencyFile(path.string(), {}));
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(readText(path), "");

  // An empty path counts as success, but a path in a missing folder fails even when there is
  // nothing to list.
  EXPECT_TRUE(createDependencyFile("", {}));
  EXPECT_FALSE(createDependencyFile((directory.path() / "missing" / "deps.d").string(), {}));
}

class DependencyAction : public clang::PreprocessOnlyAction {
 public:
  DependencyAction(std::string target, std::string dependencyFile, std::vector<std::string>& log)
      : target_(std::move(target)), dependencyFile_(std::move(dependencyFile)), log_(log) {}

  bool BeginSourceFileAction(clang::CompilerInstance& compiler) override {
    clang::Preprocessor& preprocessor = compiler.getPreprocessor();
    // The preprocessor takes ownership of the callback, whose lambda uses this action's log
    // reference; the vector must therefore outlive the run.
    preprocessor.addPPCallbacks(std::make_unique<DependencyCallback>(
        preprocessor, "", target_, dependencyFile_, [this](const std::string& text) { log_.push_back(text); }));
    return true;
  }

 private:
  std::string target_;
  std::string dependencyFile_;
  std::vector<std::string>& log_;
};

TEST(DependencyCallback, ListsMainFileThenEachIncludedHeaderOnce) {
  ScratchFolder directory;
  const auto dir = directory.path().string();
  // The temporary stream closes at the end of the statement, so the header is complete on disk
  // before Clang reads it.
  std::ofstream(directory.path() / "first.h") << "#pragma once\n#include \"second.h\"\n";
  std::ofstream(directory.path() / "second.h") << "#pragma once\nint second;\n";
  const auto dependencyFile = directory.path() / "main.d";
  std::vector<std::string> log;
  // The main file exists only in memory under the given path, while the headers are found through
  // -I. second.h is included from two places but is expected once.
  ASSERT_TRUE(clang::tooling::runToolOnCodeWithArgs(
      std::make_unique<DependencyAction>("main.bidata", dependencyFile.string(), log),
      "#include \"first.h\"\n#include \"second.h\"\nint x;\n",
      {"-resource-dir=" FNATLAS_CLANG_RESOURCE_DIR, "-I" + dir}, dir + "/main.cpp"));
  EXPECT_EQ(readText(dependencyFile),
            "main.bidata: \\\n  " + dir + "/main.cpp \\\n  " + dir + "/first.h \\\n  " + dir + "/second.h\n");
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find(dependencyFile.string()), std::string::npos);
}

}  // namespace
}  // namespace qv_libtooling
