/*
 * Pins the spelling of generated source file names and the rule that a dot anywhere marks a
 * namespace function name.
 */
#include "fnatlas/base/SourceFileNames.h"

#include <gtest/gtest.h>

namespace fnatlas {
namespace {

TEST(SourceFileNamesTest, MakeSourceFileName) {
  struct Case {
    std::string name;
    std::vector<std::uint64_t> indices;
    std::string expected;
  };
  // Indices are padded to two digits and longer ones stay whole: 3 gives "03", 123456 is kept.
  // Every byte of "::", "<" and ">" becomes one underscore, so "a::B<int>" gives "a__B_int_".
  const Case cases[] = {
      {"MakeVariant", {3, 12}, "MakeVariant_03_12.cpp"},
      {"MakeVariant", {3, 1}, "MakeVariant_03_01.cpp"},
      {"x", {}, "x.cpp"},
      {"a::B<int>", {}, "a__B_int_.cpp"},
      {"CppClassInfo", {0, 100, 123456}, "CppClassInfo_00_100_123456.cpp"},
      {"caf\xc3\xa9", {5}, "caf___05.cpp"},  // a two-byte character gives two underscores
      {"", {7}, "_07.cpp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(makeSourceFileName(c.name, c.indices), c.expected);
  }
}

TEST(SourceFileNamesTest, NamespaceFunctionNamesContainADot) {
  EXPECT_FALSE(isNamespaceFunctionName(""));
  EXPECT_FALSE(isNamespaceFunctionName("plot"));
  EXPECT_TRUE(isNamespaceFunctionName("pkg.plot"));
  EXPECT_TRUE(isNamespaceFunctionName("."));
}

}  // namespace
}  // namespace fnatlas
