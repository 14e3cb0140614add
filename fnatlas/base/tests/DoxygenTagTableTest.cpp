/*
 * Tests the table of custom documentation tags: lookup by name, suggestions for misspelt names,
 * and registration with Clang's comment parser. Suggestions go by edit distance up to a threshold,
 * with table order breaking ties. Registration is checked on a real AST, because the command
 * traits belong to its context.
 */
#include "fnatlas/base/DoxygenTagTable.h"

#include <memory>
#include <string>

#include <clang/AST/ASTContext.h>
#include <clang/AST/CommentCommandTraits.h>
#include <clang/Frontend/ASTUnit.h>
#include <clang/Tooling/Tooling.h>
#include <gtest/gtest.h>

namespace fnatlas {
namespace {

struct SuggestCase {
  std::string written;
  std::string suggestion;
};

// Both thresholds noted here equal half the length of the written name, rounded down: the 7
// letters of qvNargn give 3, and 23 letters give 11.
const SuggestCase kSuggestCases[] = {
    {"qvNargn", "qvNargin"},                           // one deletion, threshold 3
    {"qvnargin", "qvNargin"},                          // a change of case is one edit
    {"qvNargo", "qvNargin"},                           // qvNargin and qvNargout tie at 2: table order decides
    {"qvBuiltinFunctionabcdef", "qvBuiltinFunction"},  // threshold 11, distance 6
    {"qvBuiltin", ""},                                 // the retired tag is never suggested
    {"", ""},
    {"brief", ""},
};

TEST(DoxygenTagTableTest, SuggestsTheNearestTag) {
  for (const SuggestCase& c : kSuggestCases) {
    SCOPED_TRACE(c.written);
    EXPECT_EQ(suggestDoxygenTag(c.written), c.suggestion);
  }
}

TEST(DoxygenTagTableTest, TableAndRetiredTag) {
  // Adding or removing a tag means updating this count and, at either end of the table, the names
  // below.
  ASSERT_EQ(doxygenTagTable().size(), 26u);
  EXPECT_EQ(doxygenTagTable().front().name, "qvBuiltinFunction");
  EXPECT_EQ(doxygenTagTable().back().name, "qvVisibilityInPackage");
  ASSERT_NE(findDoxygenTag("qvDoesNotCallKORVEN"), nullptr);
  EXPECT_EQ(findDoxygenTag("qvDoesNotCallKORVEN")->parentAlternatives.size(), 2u);
  // The retired tag is absent from the table; a separate lookup returns the message that names its
  // replacement.
  EXPECT_EQ(findDoxygenTag("qvBuiltin"), nullptr);
  EXPECT_EQ(retiredDoxygenTag("qvBuiltin"), "qvBuiltin is no longer supported, use qvBuiltinFunction instead");
  EXPECT_FALSE(retiredDoxygenTag("qvNargin").has_value());
}

TEST(DoxygenTagTableTest, RegistrationSetsArgumentCountsAndKeepsClangCommands) {
  const std::unique_ptr<clang::ASTUnit> unit = clang::tooling::buildASTFromCodeWithArgs(
      "int x;", {"-std=c++20", "-resource-dir=" FNATLAS_CLANG_RESOURCE_DIR}, "input.cc");
  ASSERT_NE(unit, nullptr);
  clang::comments::CommandTraits& traits = unit->getASTContext().getCommentCommandTraits();
  // Read before registration, so that the check further down can show that the standard command
  // kept its argument count.
  const unsigned briefArguments = traits.getCommandInfo("brief")->NumArgs;
  registerDoxygenTags(unit->getASTContext());

  for (const DoxygenTagInfo& tag : doxygenTagTable()) {
    SCOPED_TRACE(tag.name);
    // This lookup returns null for an unknown name, while getCommandInfo requires the command to
    // exist.
    const clang::comments::CommandInfo* info = traits.getCommandInfoOrNULL(tag.name);
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->IsBlockCommand);
    EXPECT_EQ(info->NumArgs, tag.name == "qvTParam" || tag.name == "qvOzkIndexingFunction" ? 2u
                             : tag.name == "qvModuleTerminate"                             ? 0u
                                                                                           : 1u);
  }
  EXPECT_TRUE(traits.getCommandInfo("brief")->IsBriefCommand);
  EXPECT_EQ(traits.getCommandInfo("brief")->NumArgs, briefArguments);
  for (const char* standard : {"startuml", "vhdlflow", "xrefitem", "endxmlonly"}) {
    EXPECT_NE(traits.getCommandInfoOrNULL(standard), nullptr) << standard;
  }
}

}  // namespace
}  // namespace fnatlas
