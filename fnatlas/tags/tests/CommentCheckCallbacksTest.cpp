/*
 * Feeds short C++ sources to two callbacks that judge doxygen tags, and checks whether the run
 * goes on or ends with an error. checkRequiredTags and checkTypos each parse their text afresh and
 * run one callback over it, so the passing tests hold no assertion of their own: returning
 * normally is the result. The DeathTest suites hand the same helpers to EXPECT_FATAL_ERROR with an
 * error code and message text; googletest runs suites with that suffix ahead of the others.
 */
#include <clang/ASTMatchers/ASTMatchers.h>
#include <gtest/gtest.h>

#include <string>

#include "fnatlas/base/DoxygenTagTable.h"
#include "fnatlas/base/ErrorCode.h"
#include "fnatlas/tags/RequiredTagsMatchCallback.h"
#include "fnatlas/tags/TypoMatchCallback.h"
#include "fnatlas/testing/FatalError.h"
#include "fnatlas/testing/ParsedSource.h"

namespace fnatlas {
namespace {

namespace matchers = clang::ast_matchers;

void checkRequiredTags(const std::string& code) {
  testing::ParsedSource source(testing::kBuiltinPrelude + code);
  RequiredTagsMatchCallback callback(doxygenTagTable());
  source.run(matchers::functionDecl().bind("function"), callback);
}

// One callback object runs twice because Clang's translation unit is not a named declaration, so
// namedDecl() alone would not deliver it. No prelude is added, so reported lines are those of the
// text itself.
void checkTypos(const std::string& code, const testing::InMemoryHeaders& headers = {}) {
  testing::ParsedSource source(code, headers);
  TypoMatchCallback callback({});
  source.run(matchers::namedDecl().bind("typos"), callback);
  source.run(matchers::translationUnitDecl().bind("translationUnit"), callback);
}

TEST(RequiredTagsMatchCallbackTest, TagsWithTheirParentsPass) {
  checkRequiredTags(
      "/// @brief Adds.\n/// @qvBuiltinFunction plus\n/// @qvNargin 2\n/// @param x\nvoid plus(int x);\n");
  checkRequiredTags("/// @qvOzkIndexingFunction Shape ParenReference\n/// @qvDoesNotCallKORVEN true\nvoid index();\n");
  checkRequiredTags("/// @qvFCtrlState on\nvoid state();\n");
}

TEST(RequiredTagsMatchCallbackDeathTest, MissingParentsEndTheRun) {
  const struct {
    const char* source;
    std::string line;
  } cases[] = {
      {"/// @qvNargin 2\nvoid plus();\n",
       "input.cc(3): error PARENT_TAG_NOT_FOUND:  qvNargin: Missing required doxygen tag: 'qvBuiltinFunction'; For "
       "doxygen tag: 'qvNargin'.\n"},
      {"/// @qvDoesNotCallKORVEN true\nvoid plus();\n",
       "input.cc(3): error PARENT_TAG_NOT_FOUND:  qvDoesNotCallKORVEN: Missing required doxygen tag: "
       "'qvOzkIndexingFunction'; For doxygen tag: 'qvDoesNotCallKORVEN'.\n"},
      {"/// @qvModuleInitialize\n/// @qvDispatcherExtensionPrecedence 2\nvoid start();\n",
       "input.cc(4): error PARENT_TAG_NOT_FOUND:  qvDispatcherExtensionPrecedence: Missing required doxygen tag: "
       "'qvDispatcherExtension'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_FATAL_ERROR(checkRequiredTags(c.source), PARENT_TAG_NOT_FOUND, c.line);
  }
}

TEST(TypoMatchCallbackTest, UnknownCommandsWithoutSuggestionAndSystemHeadersPass) {
  checkTypos("/// @zzzzzzzzzzzz 2\nvoid plus();\n");
  checkTypos("#include <sys.h>\n",
             {{"/usr/include/sys.h", "#pragma GCC system_header\n/// @qvNrgn 2\nvoid plus();\n"}});
}

TEST(TypoMatchCallbackDeathTest, MisspeltTagsAreReportedWithTheNearestKnownTag) {
  // Clang itself corrects names one edit away; these are two edits away.
  EXPECT_FATAL_ERROR(checkTypos("/// @qvNrgn 2\nvoid plus();\n"), UNRECOGNIZED_TAG,
                     "input.cc(2): error UNRECOGNIZED_TAG:  qvNrgn: Found invalid doxygen tag: 'qvNrgn'; Did you "
                     "mean: 'qvNargin'?\n");
  // Two unknown tags on one declaration give one report: its head names the first of them, while
  // the text lists qvNrgot, the one with a near match.
  EXPECT_FATAL_ERROR(checkTypos("/// @zzzzzzzzzzzz 2\n/// @qvNrgot 1\nint count;\n"), UNRECOGNIZED_TAG,
                     "input.cc(3): error UNRECOGNIZED_TAG:  zzzzzzzzzzzz: Found invalid doxygen tag: 'qvNrgot'; Did "
                     "you mean: 'qvNargout'?\n\n");
}

}  // namespace
}  // namespace fnatlas
