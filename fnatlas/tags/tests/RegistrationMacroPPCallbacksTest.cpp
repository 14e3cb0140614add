/*
 * Runs the preprocessor alone over short sources and checks what the registration macro hooks
 * write into the Records. RecordMacrosAction installs the hooks before preprocessing starts, and
 * recordMacros puts the macro definitions in front of the uses under test and returns the filled
 * records. Well-formed uses are compared through the printed form of the registrations, and
 * malformed ones must end the run with a located error.
 */
#include <clang/Frontend/CompilerInstance.h>
#include <clang/Frontend/FrontendActions.h>
#include <clang/Tooling/Tooling.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "fnatlas/base/ErrorCode.h"
#include "fnatlas/base/Options.h"
#include "fnatlas/records/Records.h"
#include "fnatlas/tags/RegistrationMacroPPCallbacks.h"
#include "fnatlas/testing/FatalError.h"

namespace fnatlas {
namespace {

using ::testing::ElementsAre;

constexpr const char* kMacros =
    "#define KORVEN_NAMESPACE_FUNCTION_REG(...)\n#define KORVEN_CLS_REG(...)\n"
    "#define KORVEN_NAMESPACE_WITH_DYNAMIC_CONTENT(name)\n#define OTHER(...)\n#define PKG pkg\n";

// Holds references only, so the records and options must outlive the tool run; recordMacros keeps
// both as locals until the run has returned.
class RecordMacrosAction : public clang::PreprocessOnlyAction {
 public:
  RecordMacrosAction(Records& records, const Options& options) : records_(records), options_(options) {}

 protected:
  // Called once the preprocessor exists but before it reads the main file, so the hooks see the
  // first macro use. Returning true lets the run go on.
  bool BeginSourceFileAction(clang::CompilerInstance& instance) override {
    installRegistrationMacroHooks(instance.getPreprocessor(), records_, options_);
    return true;
  }

 private:
  Records& records_;
  const Options& options_;
};

// Preprocesses kMacros followed by `uses`, which starts on line 6.
Records recordMacros(const std::string& uses) {
  Records records;
  const Options options;
  clang::tooling::runToolOnCodeWithArgs(std::make_unique<RecordMacrosAction>(records, options), kMacros + uses,
                                        {"-resource-dir=" FNATLAS_CLANG_RESOURCE_DIR}, "input.cc");
  return records;
}

// Lines come out in the order of the set, not of the source, which is why pkg.minus precedes
// pkg.plus in the test below.
std::vector<std::string> printed(const std::set<KRegInfo>& registrations) {
  std::vector<std::string> lines;
  for (const KRegInfo& registration : registrations) {
    std::ostringstream line;
    line << registration;
    lines.push_back(line.str());
  }
  return lines;
}

// The quoted pkg.plus comes first and wins, so its scope stays NotProvided and the later
// scope=private is dropped. PKG is expanded to pkg before the name is read, and the two string
// pieces join to pkg.dyn. Within one use it is the last value that counts: LegacyPath gives way to
// Private.
TEST(RegistrationMacroPPCallbacksTest, RegistrationsKeepTheFirstUseOfEachName) {
  const Records records = recordMacros(
      "KORVEN_NAMESPACE_FUNCTION_REG(\"pkg.plus\")\n"
      "KORVEN_NAMESPACE_FUNCTION_REG(PKG.minus, scope = PUBLIC, feature=fast)\n"
      "KORVEN_NAMESPACE_FUNCTION_REG(pkg.plus, scope=private)\n"
      "KORVEN_CLS_REG(pkg.Shape, scope=LegacyPath, scope=Private)\n"
      "KORVEN_NAMESPACE_WITH_DYNAMIC_CONTENT(\"pkg.\" \"dyn\")\n");
  EXPECT_THAT(printed(records.namespaceFunctions),
              ElementsAre("[ Name : pkg.minus, Scope : Public,  Feature : fast ]",
                          "[ Name : pkg.plus, Scope : NotProvided,  Feature :  ]"));
  EXPECT_THAT(printed(records.classRegistrations), ElementsAre("[ Name : pkg.Shape, Scope : Private,  Feature :  ]"));
  EXPECT_THAT(records.dynamicNamespaces, ElementsAre("pkg.dyn"));
  EXPECT_TRUE(records.moduleData.initPerYORBByDefault);
}

TEST(RegistrationMacroPPCallbacksTest, OtherMacrosChangeNothing) {
  const Records records = recordMacros("OTHER(pkg.plus)\n");
  EXPECT_TRUE(records.namespaceFunctions.empty());
  EXPECT_FALSE(records.moduleData.initPerYORBByDefault);
}

TEST(RegistrationMacroPPCallbacksDeathTest, MalformedUsesEndTheRun) {
  // Scope values ignore case, as PUBLIC above shows, but the key does not: Scope is refused.
  // NotProvided, though printed for a missing scope, cannot be written out, and a quoted value is
  // refused too.
  const struct {
    const char* use;
    std::string line;
  } cases[] = {
      {"KORVEN_CLS_REG()\n", "input.cc(6): error MACRO_PARSING_ERROR:  identifier: Macro must not be empty\n"},
      {"KORVEN_CLS_REG(a, public)\n",
       "input.cc(6): error MACRO_PARSING_ERROR:  identifier: Bad macro argument syntax. Should be 'key=value' (no "
       "quotes). \n\tProblematic argument: public\n"},
      {"KORVEN_CLS_REG(a, scope=NotProvided)\n",
       "input.cc(6): error MACRO_PARSING_ERROR:  identifier: Invalid Package Scope: NotProvided\n"},
      {"KORVEN_CLS_REG(a, scope=\"Public\")\n",
       "input.cc(6): error MACRO_PARSING_ERROR:  identifier: Invalid Package Scope: \"Public\"\n"},
      {"KORVEN_CLS_REG(a, Scope=Public)\n",
       "input.cc(6): error MACRO_PARSING_ERROR:  identifier: Provided an unrecognized macro argument: Scope\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.use);
    EXPECT_FATAL_ERROR(recordMacros(c.use), MACRO_PARSING_ERROR, c.line);
  }
}

}  // namespace
}  // namespace fnatlas
