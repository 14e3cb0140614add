/*
 * Runs suggestDoxygenContent on small parsed sources and checks the remark and fix-it that come
 * out. suggest() parses the code, finds the function "f" with its comment, and installs a
 * CollectingConsumer that keeps each remark as a Suggestion for the test to compare. The tests
 * cover where the tag is inserted and how the new text follows the style of the comment.
 * Suggestions already made are remembered beyond a single parse, so tests with the same insertion
 * point and text affect each other until the memory is reset.
 */
#include "fnatlas/records/SuggestDoxygenContent.h"

#include <memory>
#include <string>
#include <vector>

#include <clang/AST/ASTContext.h>
#include <clang/AST/Decl.h>
#include <clang/Basic/Diagnostic.h>
#include <clang/Frontend/ASTUnit.h>
#include <clang/Tooling/Tooling.h>
#include <gtest/gtest.h>

namespace fnatlas {
namespace {

/// One reported diagnostic: its message and the text and kind of its one fix-it.
struct Suggestion {
  std::string message;
  // This field and the two below keep their defaults when the remark does not carry exactly one
  // fix-it.
  std::string text;
  bool replaces = false;
  unsigned offset = 0;  // file offset where the fix-it starts
};

class CollectingConsumer : public clang::DiagnosticConsumer {
 public:
  void HandleDiagnostic(clang::DiagnosticsEngine::Level level, const clang::Diagnostic& info) override {
    // Suggestions are reported as remarks; other levels are dropped so that they do not count in
    // the sizes the tests compare.
    if (level != clang::DiagnosticsEngine::Remark) {
      return;
    }
    llvm::SmallString<64> message;
    info.FormatDiagnostic(message);
    Suggestion suggestion{std::string(message), {}, false, 0};
    if (info.getNumFixItHints() == 1) {
      const clang::FixItHint& hint = info.getFixItHint(0);
      suggestion.text = hint.CodeToInsert;
      // A pure insertion has a removal range whose ends are equal, so only a hint that takes
      // characters away counts as replacing.
      suggestion.replaces = hint.RemoveRange.getBegin() != hint.RemoveRange.getEnd();
      // The removal range of an insertion begins at the insertion point, so this offset holds for
      // both kinds of hint.
      suggestion.offset = info.getSourceManager().getFileOffset(hint.RemoveRange.getBegin());
    }
    suggestions.push_back(suggestion);
  }
  std::vector<Suggestion> suggestions;
};

/// Parses `code` and suggests `tag` with `value` for the comment of function "f".
std::vector<Suggestion> suggest(const std::string& code, const std::string& tag, const std::string& value,
                                int times = 1) {
  // The -fcomment-block-commands option makes Clang parse the two custom tags as block commands,
  // with the words after them as their content.
  std::unique_ptr<clang::ASTUnit> unit =
      clang::tooling::buildASTFromCodeWithArgs(code,
                                               {"-std=c++20", "-fcomment-block-commands=qvBuiltinFunction,qvDocumented",
                                                "-resource-dir=" FNATLAS_CLANG_RESOURCE_DIR},
                                               "input.cc");
  clang::ASTContext& context = unit->getASTContext();
  CollectingConsumer consumer;
  // The consumer lives on the stack, so `false` keeps the diagnostics engine from taking ownership
  // of it.
  context.getDiagnostics().setClient(&consumer, false);
  const clang::FunctionDecl* function = nullptr;
  for (const clang::Decl* decl : context.getTranslationUnitDecl()->decls()) {
    if (const auto* candidate = llvm::dyn_cast<clang::FunctionDecl>(decl); candidate && candidate->getName() == "f") {
      function = candidate;
    }
  }
  EXPECT_NE(function, nullptr);
  const clang::comments::FullComment* comment = context.getLocalCommentForDeclUncached(function);
  EXPECT_NE(comment, nullptr);
  // A failed EXPECT_NE does not end the function, so a missing comment has to skip the loop here.
  for (int i = 0; i < times && comment != nullptr; ++i) {
    suggestDoxygenContent(tag, value, *comment, context);
  }
  // The consumer is destroyed before the unit, whose engine must not keep a pointer to it.
  context.getDiagnostics().setClient(nullptr, false);
  return consumer.suggestions;
}

TEST(SuggestDoxygenContentTest, OneLineCommentGetsTheTagAfterItsLastCharacter) {
  const std::string code = "/// Adds. @qvBuiltinFunction add\nint f();\n";
  const std::vector<Suggestion> suggestions = suggest(code, "qvDocumented", "true");
  ASSERT_EQ(suggestions.size(), 1u);
  EXPECT_EQ(suggestions[0].message, "Please add this doxygen content: ");
  EXPECT_EQ(suggestions[0].text, " @qvDocumented true");
  EXPECT_FALSE(suggestions[0].replaces);
  EXPECT_EQ(suggestions[0].offset, code.find('\n'));
}

TEST(SuggestDoxygenContentTest, BlockCommentContinuesLikeItsSecondLine) {
  const std::string code =
      "/**\n"
      " * Adds.\n"
      " * \\qvBuiltinFunction add */\n"
      "int f();\n";
  const std::vector<Suggestion> suggestions = suggest(code, "qvDocumented", "true");
  ASSERT_EQ(suggestions.size(), 1u);
  // The comment closes on the line of the insertion, so the suggestion ends the line.
  EXPECT_EQ(suggestions[0].text, "\n * \\qvDocumented true\n");
  EXPECT_EQ(suggestions[0].offset, code.find(" */"));
}

TEST(SuggestDoxygenContentTest, LineCommentsGetANewLineAndAnEmptyValueNoBlank) {
  const std::string code =
      "/// Adds.\n"
      "/// @qvBuiltinFunction add\n"
      "int f();\n";
  const std::vector<Suggestion> suggestions = suggest(code, "qvDocumented", "");
  ASSERT_EQ(suggestions.size(), 1u);
  EXPECT_EQ(suggestions[0].text, "\n/// @qvDocumented");
  EXPECT_FALSE(suggestions[0].replaces);
  EXPECT_EQ(suggestions[0].offset, code.find(" add") + 4);
}

TEST(SuggestDoxygenContentTest, SameTextIsSuggestedOncePerInsertionPointUntilReset) {
  // This comment is as long as the one in the first test, so the insertion points coincide; the
  // value "false" makes the text a new one there.
  const std::string code = "/// Sums. @qvBuiltinFunction sum\nint f();\n";
  EXPECT_EQ(suggest(code, "qvDocumented", "false", 2).size(), 1u);
  // A fresh parse does not clear the memory: the same offset and text are still known from the
  // line above.
  EXPECT_EQ(suggest(code, "qvDocumented", "false").size(), 0u);
  resetSuggestedDoxygenContentForTesting();
  EXPECT_EQ(suggest(code, "qvDocumented", "false").size(), 1u);
}

}  // namespace
}  // namespace fnatlas
