#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "fnatlas/base/ToLowerCase.h"
#include "fnatlas/base/TrimWhitespace.h"

namespace fnatlas {
namespace {

TEST(TrimWhitespace, RemovesTheSixAsciiSpacesAtBothEndsOnly) {
  EXPECT_EQ(trimWhitespace(" \t\n\v\f\rtext in\tside \r\n"), "text in\tside");
  EXPECT_EQ(trimWhitespace(" \t "), "");
  EXPECT_EQ(trimWhitespace(""), "");
  EXPECT_EQ(trimWhitespace("\xa0x\xa0"), "\xa0x\xa0");
}

TEST(ToLowerCase, LowersAsciiCapitalsAndKeepsEveryOtherByte) {
  const std::pair<std::string, std::string> cases[] = {
      {"LegacyPath", "legacypath"}, {"a-Z_09 @[`{", "a-z_09 @[`{"}, {"\xc3\x80X\xff", "\xc3\x80x\xff"}};
  for (const auto& [text, lowered] : cases) {
    EXPECT_EQ(toLowerCase(text), lowered) << text;
  }
}

}  // namespace
}  // namespace fnatlas
