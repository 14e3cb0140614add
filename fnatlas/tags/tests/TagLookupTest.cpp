/*
 * Checks the lookup that returns the occurrences of one tag in a function's comment after testing
 * how often it appears, how many arguments it has, what text follows and what values it holds.
 * Passing lookups are checked through the returned iterator range. Violations end the process, so
 * they run in a child process whose exit code 3 and error output are compared. RecordingValidator
 * makes visible which arguments reach the value check, and some death tests overwrite the parsed
 * arguments to get counts the source line need not produce.
 */
#include "fnatlas/tags/TagLookup.h"

#include <cstdlib>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fnatlas/testing/ParsedSource.h"
#include "fnatlas/testing/TaggedSource.h"
#include "fnatlas/tags/ValidateNoArgs.h"
#include "fnatlas/tags/ValidateNumbers.h"
#include "fnatlas/tags/ValidateString.h"

namespace fnatlas {
namespace {

// Passed as the check on the free text after the arguments; with it, a tag such as "\qvNargin 2
// extra words" is refused.
bool isEmpty(const std::string& text) { return text.empty(); }

// Counts the arguments offered to it and accepts only "ok".
class RecordingValidator final : public ValidateBase {
 public:
  bool validate(const TagArgument& argument) override {
    seen.push_back(argument.value + "@" + std::to_string(argument.index));
    return argument.value == "ok";
  }
  std::string expectedText() override { return "only ok\n"; }
  std::vector<std::string> seen;
};

TEST(TagLookupTest, ReturnsTheOccurrencesWhenEveryCheckPasses) {
  testing::ParsedSource source("/// \\qvTParam T int\n/// \\qvTParam U double\n/// \\qvNargin 2\nvoid f();\n");
  const ParsedDoxygenComment tags = testing::tagsOf(source, "f");
  const clang::FunctionDecl& f = *source.function("f");

  // The ranges are occurrences first, then arguments for each occurrence: at least one qvTParam,
  // with exactly two arguments. Despite its name, ValidateNoArgs lets T and int through. The
  // result is a pair of iterators into `tags`, so `tags` must stay alive while it is used.
  const ParsedTagRange tparams = getTagEntries(f, tags, "qvTParam", {1, kUnbounded}, {2, 2}, isEmpty, ValidateNoArgs());
  ASSERT_EQ(std::distance(tparams.first, tparams.second), 2);
  EXPECT_EQ(tparams.first->second.arguments, (std::vector<std::string>{"T", "int"}));

  ValidateNumbers counts(-1, kUnbounded);
  const ParsedTagRange nargin = getTagEntries(f, tags, "qvNargin", {0, 1}, {1, 1}, nullptr, counts);
  ASSERT_EQ(std::distance(nargin.first, nargin.second), 1);
  EXPECT_EQ(nargin.first->second.arguments.front(), "2");

  RecordingValidator recorder;
  // A minimum of 0 makes the tag optional: its absence gives an empty range, and the validator is
  // never called.
  const ParsedTagRange absent = getTagEntries(f, tags, "qvNargout", {0, 1}, {1, 1}, isEmpty, recorder);
  EXPECT_EQ(absent.first, absent.second);
  EXPECT_TRUE(recorder.seen.empty());
}

TEST(TagLookupDeathTest, ViolationsAreFatalWithTheirExplanation) {
  struct Case {
    const char* name;
    std::string comment;
    std::string tag;
    CountRange occurrences, argumentCounts;
    unsigned line;         // of the report's location
    std::string expected;  // "tag: message" after the error code
  };
  // Where a comment breaks several rules, the cases fix which is reported first: occurrences, then
  // argument count, then text, then values. In "unexpected text" the value 2 is not among true and
  // false either, yet the text is reported. A range of {0, 1} is worded as "1 time", while {1,
  // 100} is spelled out; kUnbounded appears as 4294967295. The allowed values are listed in sorted
  // order, not in the order given to ValidateString.
  const Case cases[] = {
      {"required tag absent",
       "/// Text.\n",
       "qvNargin",
       {1, 1},
       {1, 1},
       2,
       "qvNargin: This doxygen tag is expected at least 1 time.\nqvNargin should be specified 1 time.\n\n"},
      {"absent with a range",
       "/// Text.\n",
       "qvTParam",
       {1, 100},
       {1, 1},
       2,
       "qvTParam: This doxygen tag is expected at least 1 time.\n"
       "qvTParam's appearance should be in the range of [1, 100].\n\n"},
      {"plural minimum",
       "/// \\qvTParam T int\n",
       "qvTParam",
       {2, kUnbounded},
       {2, 2},
       2,
       "qvTParam: This doxygen tag is expected at least 2 times.\n"
       "qvTParam's appearance should be in the range of [2, 4294967295].\n\n"},
      {"too many occurrences",
       "/// \\qvNargin 1\n/// \\qvNargin 2\n",
       "qvNargin",
       {0, 1},
       {1, 1},
       3,
       "qvNargin: This doxygen tag is specified more than 1 time.\nqvNargin should be specified 1 time.\n\n"},
      {"missing argument",
       "/// \\qvNargin\n",
       "qvNargin",
       {0, 1},
       {1, 1},
       1,
       "qvNargin: This doxygen tag is expected to have at least 1 argument.\n"
       "Tag arguments should be specified 1 time.\n\n"},
      {"too many arguments",
       "/// \\param x text\n",
       "param",
       {0, 1},
       {0, 0},
       1,
       "param: This doxygen tag has more than 0 arguments.\nTag arguments should be specified 0 times.\n\n"},
      {"unexpected text",
       "/// \\qvNargin 2 extra words\n",
       "qvNargin",
       {0, 1},
       {1, 1},
       1,
       "qvNargin: This doxygen tag contains unexpected text: 'extra words'"},
      {"refused value",
       "/// \\qvNargin two\n",
       "qvNargin",
       {0, 1},
       {1, 1},
       1,
       "qvNargin: This doxygen tag contains unexpected value: 'two'\n"
       "The expected arguments are: \nfalse, true"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::ParsedSource source(c.comment + "void f();\n");
    const ParsedDoxygenComment tags = testing::tagsOf(source, "f");
    const std::string file = tags.empty() ? std::string() : tags.begin()->second.location.file;
    // The lookup ends the process, so it runs in a child; StartsWith ties the location to the very
    // start of its error output.
    EXPECT_EXIT(
        getTagEntries(*source.function("f"), tags, c.tag, c.occurrences, c.argumentCounts, isEmpty,
                      ValidateString({"true", "false"})),
        ::testing::ExitedWithCode(3),
        ::testing::StartsWith(file + "(" + std::to_string(c.line) + "): error WRONG_TAG_USAGE:  " + c.expected + "\n"));
  }
}

TEST(TagLookupDeathTest, FourArgumentsWhereOneToThreeAreAllowed) {
  testing::ParsedSource source("/// \\param a b c d\nvoid f();\n");
  ParsedDoxygenComment tags = testing::tagsOf(source, "f");
  // Sets the count to four whatever the parser made of the line, one more than the maximum of {1,
  // 3}.
  tags.begin()->second.arguments = {"1", "2", "3", "4"};
  EXPECT_EXIT(getTagEntries(*source.function("f"), tags, "param", {0, 1}, {1, 3}, nullptr, ValidateNoArgs()),
              ::testing::ExitedWithCode(3),
              ::testing::HasSubstr("param: This doxygen tag has more than 3 arguments.\n"
                                   "Tag arguments's appearance should be in the range of [1, 3].\n\n"));
}

TEST(TagLookupDeathTest, ValidationStopsAtTheFirstRefusedArgument) {
  testing::ParsedSource source("/// \\qvTParam ok bad\nvoid f();\n");
  ParsedDoxygenComment tags = testing::tagsOf(source, "f");
  tags.begin()->second.arguments = {"ok", "bad", "worse"};
  EXPECT_EXIT(
      {
        RecordingValidator recorder;
        getTagEntries(*source.function("f"), tags, "qvTParam", {1, 1}, {1, 3}, nullptr, recorder);
        std::_Exit(recorder.seen == std::vector<std::string>{"ok@0", "bad@1"} ? 50 : 51);
      },
      ::testing::ExitedWithCode(3),
      ::testing::HasSubstr("qvTParam: This doxygen tag contains unexpected value: 'bad'\nonly ok\n\n"));
}

}  // namespace
}  // namespace fnatlas
