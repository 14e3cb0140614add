#include <climits>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "installer/pkgtools/TextWrap.h"

namespace install::pkgtools {
namespace {

struct StringWrapCase {
  int width;
  std::string text;
  char breakChar;
  std::string wrapped;
};

TEST(StringWrap, TurnsChosenBreakCharactersIntoLineFeeds) {
  const StringWrapCase cases[] = {
      {10, "one two three four five", ' ', "one two\nthree\nfour five"},
      {3, "a b c d e f g", ' ', "a b\nc\nd\ne\nf g"},
      {5, "aaa bb", ' ', "aaa bb"},
      {4, "abcd efgh ijkl", ' ', "abcd\nefgh ijkl"},
      {6, "aa bb cc dddddddddddd ee ff", ' ', "aa bb\ncc\ndddddddddddd ee ff"},
      {8, "alpha,beta,gamma,delta", ',', "alpha\nbeta\ngamma\ndelta"},
      {3, "abcdefgh", ' ', "abcdefgh"},
      {-1, "a b c d e f g", ' ', "a b c d e f g"},
      {0, " a b c", ' ', "\na b c"},
      {0, "a b c", ' ', "a b c"},
      {INT_MAX, "a b c", ' ', "a b c"},
      {4, "", ' ', ""},
      {3, "a b c d \xc3\xa9 f g", ' ', "a b c d \xc3\xa9 f g"},
  };
  for (const StringWrapCase& c : cases) {
    SCOPED_TRACE(c.text + " / " + std::to_string(c.width));
    EXPECT_EQ(stringWrap(c.width, c.text, c.breakChar), c.wrapped);
  }
}

struct WordWrapCase {
  int width;
  std::string text;
  std::vector<std::string> lines;
};

TEST(WordWrap, CutsLinesAtWhiteSpace) {
  const WordWrapCase cases[] = {
      {10, "one two three four five", {"one two", "three four", "five"}},
      {4, "abcd efgh ijkl", {"abcd", "efgh", "ijkl"}},
      {7, "one two three", {"one two", "three"}},
      {3, "a b c d", {"a b", "c d"}},
      {5, "hello world ", {"hello", "world"}},
      {5, "hello  world", {"hello", "", "world"}},
      {10, "short", {"short"}},
      {5, "aaaaa", {"aaaaa"}},
      {5, "aaaaa b", {"aaaaa", "b"}},
      {5, "ab\tcd\nef", {"ab\tcd", "ef"}},
      {4, "", {}},
      // A word longer than the width is cut at the width.
      {4, "abcdefghij", {"abcd", "efgh", "ij"}},
      {3, "ab abcdefg h", {"ab", "abc", "def", "g h"}},
      {1, "ab c", {"a", "b", "c"}},
  };
  for (const WordWrapCase& c : cases) {
    SCOPED_TRACE(c.text + " / " + std::to_string(c.width));
    EXPECT_EQ(wordWrap(c.width, c.text), c.lines);
  }
}

TEST(WordWrap, RefusesNonAsciiTextAndWidthsBelowOne) {
  try {
    wordWrap(10, "caf\xc3\xa9");
    ADD_FAILURE() << "accepted";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Non-ascii string.");
  }
  EXPECT_THROW(wordWrap(0, "a b"), std::invalid_argument);
  EXPECT_THROW(wordWrap(-3, "a b"), std::invalid_argument);
}

struct ShortenCase {
  std::string text;
  unsigned long maxLength;
  std::string shortened;
};

TEST(FormatErrorMessageInputParameter, ShortensLongTextsWithAnEllipsis) {
  const ShortenCase cases[] = {
      {"abcdefghij", 8, "abcde..."},
      {"abc", 3, "abc"},
      {"abcd", 3, "..."},
      {"abcdefgh", 8, "abcdefgh"},
      {"", 0, ""},
      {"abcd", 2, ".."},
      {"abcd", 0, ""},
      {"\xc3\xa9\xc3\xa9", 4, "\xc3\xa9\xc3\xa9"},
      {"x\xc3\xa9yz", 4, "x..."},
  };
  for (const ShortenCase& c : cases) {
    SCOPED_TRACE(c.text + " / " + std::to_string(c.maxLength));
    EXPECT_EQ(formatErrorMessageInputParameter(c.text, c.maxLength), c.shortened);
  }
}

}  // namespace
}  // namespace install::pkgtools
