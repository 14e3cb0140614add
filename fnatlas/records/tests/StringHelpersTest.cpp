/*
 * Table-driven checks of the helpers that build message text: joining with a separator, filling in
 * a placeholder and returning the help page address.
 */
#include <gtest/gtest.h>

#include "fnatlas/records/ConcatStrings.h"
#include "fnatlas/records/HelpPageUrl.h"
#include "fnatlas/records/JoinStrings.h"

namespace fnatlas {
namespace {

TEST(JoinStrings, SeparatesNeighboursOnly) {
  struct Case {
    std::vector<std::string> parts;
    std::string separator;
    std::string expected;
  };
  // Two empty parts still have one boundary between them, so the last result is the separator
  // alone.
  const Case cases[] = {
      {{}, ",", ""},
      {{"only"}, ",", "only"},
      {{"a", "b", "c"}, ", ", "a, b, c"},
      {{"", ""}, "\n", "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(joinStrings(c.parts, c.separator), c.expected);
  }
}

TEST(ConcatStrings, ReplacesEveryPlaceholderOnceAndEndsTheLine) {
  struct Case {
    std::string text;
    std::string value;
    std::string expected;
  };
  // In the third case the value contains the placeholder itself. Inserted text must not be
  // searched again, or each replacement would create two more.
  const Case cases[] = {
      {"no placeholder", "x", "no placeholder\n"},
      {"call(PLACEHOLDER_A, PLACEHOLDER_A);", "f", "call(f, f);\n"},
      {"PLACEHOLDER_A", "PLACEHOLDER_A+PLACEHOLDER_A", "PLACEHOLDER_A+PLACEHOLDER_A\n"},
      {"[PLACEHOLDER_A]", "", "[]\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(concatStrings(c.text, "PLACEHOLDER_A", c.value), c.expected);
  }
}

TEST(HelpPageUrl, IsOneLineEndingWithLineBreak) {
  const std::string& url = helpPageUrl();
  ASSERT_FALSE(url.empty());
  EXPECT_EQ(url.back(), '\n');
  EXPECT_EQ(url.find('\n'), url.size() - 1);
  // Equal addresses show that both calls return a reference to the same string.
  EXPECT_EQ(&url, &helpPageUrl());
}

}  // namespace
}  // namespace fnatlas
