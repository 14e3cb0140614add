/*
 * Scans small sources for module initialize, module terminate and dispatcher extension functions
 * and checks what is recorded or which error ends the run. scanModule parses the text, fills the
 * alias registry, then runs the three callbacks on the functions carrying their tags; they all
 * write into one Records object, which the tests read through moduleData. Options and type aliases
 * are global state, so the fixture resets them around each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "fnatlas/base/ErrorCode.h"
#include "fnatlas/base/Options.h"
#include "fnatlas/base/TypeAliasRegistry.h"
#include "fnatlas/records/Records.h"
#include "fnatlas/tags/ModuleMatchCallbacks.h"
#include "fnatlas/tags/TypeAliasCallbacks.h"
#include "fnatlas/testing/FatalError.h"
#include "fnatlas/testing/ParsedSource.h"
#include "fnatlas/testing/TaggedSource.h"

namespace fnatlas {
namespace {

using ::testing::HasSubstr;

constexpr const char* kDispatcherPrelude =
    "class Klm_file;\nclass Kdispatcher;\nnamespace fl { using uchar = unsigned char; }\n";

// Returns the records by value after the last callback has run; the callbacks hold on to the local
// object only while this function is active. The initialize functions are handled first, then
// terminate, then the extensions, whatever their order in the source.
Records scanModule(const std::string& code) {
  testing::ParsedSource source(kDispatcherPrelude + code);
  Records records;
  ModuleInitializeMatchCallback initialize(records);
  ModuleTerminateMatchCallback terminate(records);
  DispatcherExtensionMatchCallback extension(records);
  // As in a scan, the aliases of the signature's type names are known before the tagged functions are checked.
  AliasTypeMatchCallback aliases;
  // This callback gets no Records: what it learns goes to the global alias registry, which is why
  // the fixture has to reset that.
  source.run(clang::ast_matchers::typedefNameDecl(clang::ast_matchers::hasName("fl::uchar")).bind("type"), aliases);
  testing::runOnTaggedFunctions(source, "qvModuleInitialize", initialize);
  testing::runOnTaggedFunctions(source, "qvModuleTerminate", terminate);
  testing::runOnTaggedFunctions(source, "qvDispatcherExtension", extension);
  return records;
}

class ModuleMatchCallbacksTest : public ::testing::Test {
 protected:
  // Resetting before as well as after keeps a test independent of leftovers from other suites and
  // stops its own settings, such as the experimental switch, from reaching later ones.
  void SetUp() override {
    resetGlobalOptionsForTesting();
    resetTypeAliasRegistryForTesting();
  }
  void TearDown() override {
    resetGlobalOptionsForTesting();
    resetTypeAliasRegistryForTesting();
  }
};

using ModuleMatchCallbacksDeathTest = ModuleMatchCallbacksTest;

TEST_F(ModuleMatchCallbacksTest, ModuleFunctionsAreRecordedUnderTheNameGeneratedCodeCalls) {
  const Records records = scanModule(
      "namespace demo {\n/// @qvModuleInitialize PerQVZ\n/// @qvDispatcherLoadModulePostInitRc init/demo.rc\n"
      "/// @qvMultiQVZLibrary false\nvoid start() {}\n}\n"
      "/// @qvModuleTerminate\nextern \"C\" void stop() {}\n");
  const BuiltinModuleData& module = records.moduleData;
  // Asserted rather than expected because the lines below dereference the optional.
  ASSERT_TRUE(module.initialize.has_value());
  EXPECT_EQ(module.initialize->qualifiedName, "demo::start");
  EXPECT_THAT(module.initialize->forwardDeclaration, HasSubstr("start"));
  EXPECT_EQ(module.initialize->location.line, 8U);
  EXPECT_EQ(module.initMode, ModuleInitMode::PerQVZ);
  EXPECT_EQ(module.callRcFile, "init/demo.rc");
  EXPECT_EQ(module.multiQVZLibrary, false);
  ASSERT_TRUE(module.terminate.has_value());
  EXPECT_EQ(module.terminate->qualifiedName, "stop");
}

TEST_F(ModuleMatchCallbacksTest, DispatcherExtensionsAreRecordedUnderTheirKey) {
  const Records records = scanModule(
      "/// @qvDispatcherExtension mat\n/// @qvDispatcherExtensionPrecedence 3\n"
      "/// @qvDispatcherExtensionCanBeMethod true\nKlm_file* openMat(Kdispatcher*, const fl::uchar*) { return 0; }\n"
      "/// @qvDispatcherExtension txt\nKlm_file* openTxt(Kdispatcher*, const fl::uchar*) { return 0; }\n");
  // The tag's argument is the key, so one scan can hold several extensions. The size is asserted
  // before the entries are read.
  const auto& extensions = records.moduleData.extensions;
  ASSERT_EQ(extensions.size(), 2U);
  EXPECT_EQ(extensions.at("mat").function.qualifiedName, "openMat");
  EXPECT_EQ(extensions.at("mat").precedence, "3");
  EXPECT_TRUE(extensions.at("mat").canBeMethod);
  // A missing precedence tag leaves an empty string, as the value is kept as text, and a missing
  // method tag counts as false.
  EXPECT_EQ(extensions.at("txt").precedence, "");
  EXPECT_FALSE(extensions.at("txt").canBeMethod);
}

TEST_F(ModuleMatchCallbacksTest, InitializeWithoutArgumentIsAutoAndPackageNameAllowsAnySignature) {
  // qvPackageName is refused with UNDER_DEVELOPMENT unless this switch is on, so it must be set
  // before the scan.
  setExperimentalEnabled(true);
  // start(int) is accepted only because of the package name; the same signature with
  // qvModuleInitialize alone ends the run in the table below.
  const Records records = scanModule("/// @qvModuleInitialize\n/// @qvPackageName demo.pkg\nvoid start(int) {}\n");
  EXPECT_EQ(records.moduleData.initMode, ModuleInitMode::Auto);
  EXPECT_EQ(records.moduleData.packageName, "demo.pkg");
  EXPECT_TRUE(records.moduleData.initialize.has_value());
}

TEST_F(ModuleMatchCallbacksDeathTest, WrongModuleFunctionsEndTheRun) {
  const struct {
    const char* name;
    const char* source;
    int code;
    std::string line;
  } cases[] = {
      {"dispatcher extension signature", "/// @qvDispatcherExtension mat\nvoid openMat(int, double) {}\n",
       WRONG_TAG_USAGE,
       "input.cc(5): error WRONG_TAG_USAGE:  qvDispatcherExtension: This tag is used on function 'openMat' with "
       "unsupported function signature.\nThe expected signature is Klm_file* openMat(Kdispatcher*, const "
       "fl::uchar*);\nThe actual signature is void openMat(int,double).\n"},
      {"static dispatcher extension",
       "/// @qvDispatcherExtension mat\nstatic Klm_file* openMat(Kdispatcher*, const fl::uchar*) { return 0; }\n",
       MISSING_EXTERNAL_LINKAGE, "input.cc(5): error MISSING_EXTERNAL_LINKAGE:  qvBuiltinFunction: "},
      // The export is checked before the comment is read.
      {"static dispatcher extension with an unknown tag",
       "/// @qvDispatcherExtension mat\n/// @qvNarginXY 2\n"
       "static Klm_file* openMat(Kdispatcher*, const fl::uchar*) { return 0; }\n",
       MISSING_EXTERNAL_LINKAGE, "input.cc(6): error MISSING_EXTERNAL_LINKAGE:  qvBuiltinFunction: "},
      {"negative precedence",
       "/// @qvDispatcherExtension mat\n/// @qvDispatcherExtensionPrecedence -1\n"
       "Klm_file* openMat(Kdispatcher*, const fl::uchar*) { return 0; }\n",
       WRONG_TAG_USAGE, "error WRONG_TAG_USAGE:  qvDispatcherExtensionPrecedence: "},
      {"initialize with a parameter", "/// @qvModuleInitialize\nvoid start(int) {}\n", UNSUPPORTED_SIGNATURE_TYPE,
       "input.cc(5): error UNSUPPORTED_SIGNATURE_TYPE:  qvModuleInitialize: The qvModuleInitialize tag is specified "
       "on function 'start' with unsupported function signature.\nThe expected signature is void start();\n"},
      {"initialize mode in lower case", "/// @qvModuleInitialize perQVZ\nvoid start() {}\n", WRONG_TAG_USAGE,
       "error WRONG_TAG_USAGE:  qvModuleInitialize: This doxygen tag contains unexpected value: 'perQVZ'\n"},
      {"package name without experimental features",
       "/// @qvModuleInitialize\n/// @qvPackageName demo\nvoid start() {}\n", UNDER_DEVELOPMENT,
       "error UNDER_DEVELOPMENT:  qvPackageName: "},
      {"terminate with a result", "/// @qvModuleTerminate\nint stop() { return 0; }\n", UNSUPPORTED_SIGNATURE_TYPE,
       "input.cc(5): error UNSUPPORTED_SIGNATURE_TYPE:  qvModuleTerminate: This tag is specified on function 'stop' "
       "with unsupported function signature.\nThe expected signature is void stop();\n"},
      {"terminate with an argument", "/// @qvModuleTerminate now\nvoid stop() {}\n", WRONG_TAG_USAGE,
       "error WRONG_TAG_USAGE:  qvModuleTerminate: This doxygen tag contains unexpected text: 'now'\n"},
      {"static terminate", "/// @qvModuleTerminate\nstatic void stop() {}\n", MISSING_EXTERNAL_LINKAGE,
       "input.cc(5): error MISSING_EXTERNAL_LINKAGE:  qvModuleTerminate: "},
      {"two initialize functions",
       "/// @qvModuleInitialize\nvoid start() {}\n/// @qvModuleInitialize\nvoid again() {}\n", DUPLICATED_TAG,
       "input.cc(7): error DUPLICATED_TAG:  qvModuleInitialize: duplicate tags found at "},
  };
  for (const auto& c : cases) {
    // Names the failing row in the output, since all rows share one assertion.
    SCOPED_TRACE(c.name);
    EXPECT_FATAL_ERROR(scanModule(c.source), c.code, c.line);
  }
}

}  // namespace
}  // namespace fnatlas
