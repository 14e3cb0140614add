/*
 * Tests the process-wide options record and the predicates that tell which outputs a run writes.
 * The fixture resets the record after each of its tests, since a published record would otherwise
 * leak into the next one. The predicate tests use local records and need no reset.
 */
#include "fnatlas/base/Options.h"

#include <gtest/gtest.h>

namespace fnatlas {
namespace {

class GlobalOptionsTest : public ::testing::Test {
 protected:
  void TearDown() override { resetGlobalOptionsForTesting(); }
};

TEST_F(GlobalOptionsTest, DefaultRecordBeforeTheOptionsAreSet) {
  // Nothing has been set yet, so the getter has to supply a default record of its own.
  const Options& options = getGlobalOptions();
  EXPECT_TRUE(options.sourceFile.empty());
  EXPECT_TRUE(options.jsonPath.empty());
  EXPECT_EQ(options.mode, PreprocessorMode::Scan);
  EXPECT_EQ(options.fixLevel, 0);
  EXPECT_FALSE(options.ignoreErrors);
  EXPECT_EQ(options.dispatcherSchemaVersion, 2U);
  EXPECT_FALSE(isExperimentalEnabled());
}

TEST_F(GlobalOptionsTest, SetPublishesACopyAndLaterCallsReplaceIt) {
  Options options;
  options.moduleName = "first";
  setGlobalOptions(options);
  // Changing the caller's object after publishing must not show through; if it did, the record
  // would refer to that object.
  options.moduleName = "second";
  EXPECT_EQ(getGlobalOptions().moduleName, "first");
  setGlobalOptions(options);
  EXPECT_EQ(getGlobalOptions().moduleName, "second");

  resetGlobalOptionsForTesting();
  EXPECT_TRUE(getGlobalOptions().moduleName.empty());
}

TEST(OptionsTest, OutputPredicates) {
  struct Case {
    const char* name;
    std::string source, dataFile, jsonPath, outputDirectory;
    bool withDataFiles;
    bool writesDataFile, writesModuleOutput, runsModuleChecks;
  };
  // In these cases a run without a source writes module output and a run with one does not. A data
  // file output turns the module checks off, but a JSON path beside it turns them on again.
  const Case cases[] = {
      {"nothing given: link mode over nothing", "", "", "", "", false, false, true, true},
      {"compile with -o", "a.cpp", "a.bin", "", "", false, true, false, false},
      {"compile with -o and -oj", "a.cpp", "a.bin", "a.json", "", false, true, false, true},
      {"compile with -ocdir", "a.cpp", "", "", "out", false, false, false, true},
      {"link list", "", "", "", "", true, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Options options;
    options.sourceFile = c.source;
    options.dataFile = c.dataFile;
    options.jsonPath = c.jsonPath;
    options.outputDirectory = c.outputDirectory;
    if (c.withDataFiles) {
      options.dataFiles = {"a.bin"};
    }
    EXPECT_EQ(options.writesDataFile(), c.writesDataFile);
    EXPECT_EQ(options.writesModuleOutput(), c.writesModuleOutput);
    EXPECT_EQ(options.runsModuleChecks(), c.runsModuleChecks);
  }
}

TEST(OptionsTest, ImplementationNamespaceKeepsTheModuleNameAsGiven) {
  // An empty module name gives an empty namespace, not one made of the prefix and bare
  // underscores.
  EXPECT_EQ(makeImplNamespace(""), "");
  EXPECT_EQ(makeImplNamespace("foo"), "CalderWyn::builtin::fnatlas::impl::_foo_");
  // The dot is kept inside a single last component, "_foo.bar_"; the name is not split into nested
  // namespaces.
  EXPECT_EQ(makeImplNamespace("foo.bar"), "CalderWyn::builtin::fnatlas::impl::_foo.bar_");
}

}  // namespace
}  // namespace fnatlas
