/*
 * Runs the doxygen tag matchers over one parsed source and compares the functions they accept. The
 * helper matching() combines a tag matcher with functionDecl and returns "name:line" strings in
 * the order of the matches, so the tests compare whole lists and notice extra hits as well as lost
 * ones.
 */
#include "fnatlas/tags/DoxygenTagMatchers.h"

#include <string>
#include <vector>

#include <clang/AST/ASTContext.h>
#include <clang/ASTMatchers/ASTMatchFinder.h>
#include <clang/ASTMatchers/ASTMatchers.h>
#include <gtest/gtest.h>

#include "fnatlas/testing/ParsedSource.h"

namespace fnatlas {
namespace {

using namespace clang::ast_matchers;

constexpr const char* kSource = R"(
/// Adds.
/// @qvBuiltinFunction plus
void plus();
/// A block command inside a paragraph still counts: \qvBuiltinFunction minus
void minus();
/// An inline command never counts: \c word.
void inlineOnly();
/// Declared again below with another comment.
/// @qvNargin 1
void redeclared();
/// No tag here.
void redeclared();
void uncommented();
/// Clang corrects a command one edit away from a known one, in either half of its name: @qvBuiltinFunctio a
void correctedInSecondHalf();
/// @vBuiltinFunction b
void correctedInFirstHalf();
)";

class DoxygenTagMatchersTest : public ::testing::Test {
 protected:
  // Names (with the line) of the functions the matcher accepts.
  std::vector<std::string> matching(const clang::ast_matchers::internal::Matcher<clang::Decl>& tagMatcher) {
    std::vector<std::string> names;
    clang::ASTContext& context = source_.context();
    for (const BoundNodes& nodes : match(functionDecl(tagMatcher).bind("f"), context)) {
      const auto* function = nodes.getNodeAs<clang::FunctionDecl>("f");
      // The line is needed to tell the two declarations of redeclared() apart, as they share a
      // name.
      names.push_back(function->getNameAsString() + ":" +
                      std::to_string(context.getSourceManager().getSpellingLineNumber(function->getLocation())));
    }
    return names;
  }

  // googletest builds a new fixture object for each test, so the source is parsed again every
  // time.
  testing::ParsedSource source_{kSource};
};

TEST_F(DoxygenTagMatchersTest, MatchesOnlyBlockCommandsOfTheDeclarationsOwnComment) {
  EXPECT_EQ(matching(hasDoxygenTag("qvBuiltinFunction")),
            (std::vector<std::string>{"plus:4", "minus:6", "correctedInSecondHalf:16", "correctedInFirstHalf:18"}));
  EXPECT_EQ(matching(hasDoxygenTag("qvNargin")), (std::vector<std::string>{"redeclared:11"}));
  EXPECT_TRUE(matching(hasDoxygenTag("c")).empty());
  EXPECT_TRUE(matching(hasDoxygenTag("qvNargout")).empty());
}

TEST_F(DoxygenTagMatchersTest, AnyTagOfASet) {
  // Results follow the source, not the order of the tags asked for. An empty set accepts nothing.
  EXPECT_EQ(matching(hasAnyDoxygenTag({"qvNargout", "qvNargin", "qvBuiltinFunction"})),
            (std::vector<std::string>{"plus:4", "minus:6", "redeclared:11", "correctedInSecondHalf:16",
                                      "correctedInFirstHalf:18"}));
  EXPECT_TRUE(matching(hasAnyDoxygenTag({})).empty());
}

}  // namespace
}  // namespace fnatlas
