/*
 * Checks how a declaration's doxygen comment becomes a map from tag name to entries holding
 * arguments, text and location. Two routes are compared: testing::tagsOf gives the finished
 * result, with quoted phrases joined and unknown inline commands treated as fatal, while
 * collectDoxygenTags leaves quotes alone and returns the unknown commands in a list. Most cases go
 * through one table whose expected entries are compared in map order, with plain description text
 * stored under the empty name.
 */
#include "fnatlas/tags/DoxygenComment.h"

#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fnatlas/testing/ParsedSource.h"
#include "fnatlas/testing/TaggedSource.h"

namespace fnatlas {
namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

// Holds the parts of a parsed entry that the table compares; locations are left out and have a
// test of their own.
struct Entry {
  std::string name;
  std::vector<std::string> arguments;
  std::string text;
};

std::vector<Entry> entriesOf(const ParsedDoxygenComment& comment) {
  std::vector<Entry> entries;
  for (const auto& [key, entry] : comment) {
    EXPECT_EQ(key, entry.name);
    entries.push_back(Entry{entry.name, entry.arguments, entry.text});
  }
  return entries;
}

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of Entry;
// without it a failed comparison would print raw bytes.
void PrintTo(const Entry& entry, std::ostream* out) {
  *out << ::testing::PrintToString(entry.name) << " " << ::testing::PrintToString(entry.arguments) << " "
       << ::testing::PrintToString(entry.text);
}

MATCHER_P3(IsEntry, name, arguments, text, "") {
  return arg.name == name && arg.arguments == std::vector<std::string>(arguments) && arg.text == text;
}

// Uses the location's own stream operator, so the expected message follows its format instead of
// repeating it.
std::string printed(const qv_libtooling::SourceLocation& location) {
  std::ostringstream text;
  text << location;
  return text.str();
}

TEST(DoxygenCommentTest, ReadsTagsArgumentsTextAndDescription) {
  struct Case {
    const char* name;
    std::string comment;
    std::vector<Entry> entries;  // in map order
  };
  // Quote joining concerns the last argument only. For qvToolboxLocation, which takes one, the
  // phrase "my tool box" is gathered up to its closing quote and the rest becomes text. For
  // qvTParam, which takes two, the words are "a and b" with their quotes kept, since the second
  // does not open with one. A param entry gets its direction as a second argument, [In] when none
  // is written. Verbatim text shows up twice, in its own entry and in the description.
  const Case cases[] = {
      {"no comment", "", {}},
      {"one argument", "/// \\qvNargin 2\n", {{"qvNargin", {"2"}, ""}}},
      {"quoted phrase then text",
       "/// \\qvToolboxLocation \"my tool box\" and more words\n",
       {{"qvToolboxLocation", {"my tool box"}, "and more words"}}},
      {"only the last argument is joined", "/// \\qvTParam \"a b\" c\n", {{"qvTParam", {"\"a", "b\""}, "c"}}},
      {"lone quote keeps the blank",
       "/// \\qvToolboxLocation \" abc\" rest\n",
       {{"qvToolboxLocation", {" abc"}, "rest"}}},
      {"quote never closed", "/// \\qvToolboxLocation \"abc def\n", {{"qvToolboxLocation", {"\"abc"}, "def"}}},
      {"quoted on both sides", "/// \\qvToolboxLocation 'abc'\n", {{"qvToolboxLocation", {"abc"}, ""}}},
      {"lone quote alone", "/// \\qvToolboxLocation \"\n", {{"qvToolboxLocation", {"\""}, ""}}},
      {"parameter directions",
       "/// \\param[out] x the result\n/// \\param y input\n/// \\param[in,out] z both\n",
       {{"param", {"x", "[Out]"}, "the result"},
        {"param", {"y", "[In]"}, "input"},
        {"param", {"z", "[InOut]"}, "both"}}},
      {"passed-over inline command adds its word",
       "/// \\qvToolboxLocation loc see \\c word here\n",
       {{"qvToolboxLocation", {"loc"}, "see word here"}}},
      {"description before and after the tags",
       "/// Computes things.\n/// \\qvBuiltinFunction plot\n///\n/// More text.\n",
       {{"", {}, "Computes things.  More text."}, {"qvBuiltinFunction", {"plot"}, ""}}},
      {"tags of one name in document order",
       "/// \\qvTParam T int\n/// \\qvTParam T double\n/// \\qvTParam U float\n/// \\qvModuleTerminate\n",
       {{"qvModuleTerminate", {}, ""},
        {"qvTParam", {"T", "int"}, ""},
        {"qvTParam", {"T", "double"}, ""},
        {"qvTParam", {"U", "float"}, ""}}},
      {"verbatim block",
       "/// \\qvBuiltinFunction f\n/// \\verbatim\n/// line one\n/// \\endverbatim\n",
       {{"", {}, "line one"}, {"qvBuiltinFunction", {"f"}, ""}, {"verbatim", {}, "line one"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Inside this namespace a plain testing means fnatlas::testing, which is why googletest's
    // names are written with leading colons.
    testing::ParsedSource source(c.comment + "void f();\n");
    const std::vector<Entry> entries = entriesOf(testing::tagsOf(source, "f"));
    // Must come before the loop, which indexes both lists by the same i; a mismatch leaves the
    // test and skips the remaining cases.
    ASSERT_EQ(entries.size(), c.entries.size()) << ::testing::PrintToString(entries);
    for (std::size_t i = 0; i < entries.size(); ++i) {
      EXPECT_THAT(entries[i], IsEntry(c.entries[i].name, c.entries[i].arguments, c.entries[i].text));
    }
  }
}

TEST(DoxygenCommentTest, LocationsAreThoseOfTheCommands) {
  testing::ParsedSource source("int x;\n/// Text.\n/// \\qvNargin 1\nvoid f();\n");
  const ParsedDoxygenComment tags = testing::tagsOf(source, "f");
  ASSERT_EQ(tags.size(), 2U);
  EXPECT_EQ(tags.find("qvNargin")->second.location.line, 3U);
  EXPECT_EQ(tags.find("")->second.location.line, 2U);
  EXPECT_THAT(tags.find("qvNargin")->second.location.file, ::testing::EndsWith("input.cc"));
}

TEST(DoxygenCommentTest, CollectingListsUnknownInlineCommandsWithoutQuoteHandling) {
  testing::ParsedSource source("/// \\qvToolboxLocation \"a b\"\n/// \\qvNarginXY 2 \\zzz\nvoid f();\n");
  std::vector<DoxygenTagEntry> unknown;
  const ParsedDoxygenComment tags = collectDoxygenTags(source.comment("f"), source.context().getSourceManager(),
                                                       source.context().getCommentCommandTraits(), unknown);
  // Both unknown commands are listed in document order, even though \zzz stands in the text after
  // \qvNarginXY. The size is asserted first because the next lines index the list.
  ASSERT_EQ(unknown.size(), 2U);
  EXPECT_EQ(unknown[0].name, "qvNarginXY");
  EXPECT_EQ(unknown[0].location.line, 2U);
  EXPECT_EQ(unknown[1].name, "zzz");
  EXPECT_EQ(tags.find("qvToolboxLocation")->second.arguments, std::vector<std::string>{"\"a"});
}

TEST(DoxygenCommentDeathTest, UnknownInlineCommandsAreFatal) {
  testing::ParsedSource source("/// \\qvBuiltinFunction f\n/// \\qvNarginXY 2\n/// \\zzzzzzzz\nvoid f();\n");
  // The fatal call runs in a child process, so nothing can be read back from it. The locations for
  // the expected message are therefore collected beforehand by the route that does not end the
  // run.
  std::vector<DoxygenTagEntry> unknown;
  collectDoxygenTags(source.comment("f"), source.context().getSourceManager(),
                     source.context().getCommentCommandTraits(), unknown);
  ASSERT_EQ(unknown.size(), 2U);
  // Both unknown tags are listed, but only qvNarginXY gets a suggestion; the head of the error
  // names that first tag and its line, 2.
  const std::string message =
      "qvNarginXY is not a valid builtin doxygen tag.\ntag location: " + printed(unknown[0].location) +
      "\ndid you mean: qvNargin?\n\n"
      "zzzzzzzz is not a valid builtin doxygen tag.\ntag location: " +
      printed(unknown[1].location) +
      "\n\nFor a list of currently supported doxygen tags, please refer to the Builtins "
      "Resource Center: \n" +
      tagListUrl() + "\n";
  EXPECT_EXIT(testing::tagsOf(source, "f"), ::testing::ExitedWithCode(5),
              ::testing::AllOf(StartsWith(unknown[0].location.file + "(2): error UNRECOGNIZED_TAG:  qvNarginXY: "),
                               ::testing::EndsWith(message)));
}

}  // namespace
}  // namespace fnatlas
