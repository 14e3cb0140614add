#include "support/AsciiCase.h"

#include <string>
#include <utility>

#include <gtest/gtest.h>

namespace support {
namespace {

TEST(AsciiCase, LowersAsciiCapitalsAndKeepsEveryOtherByte) {
  const std::pair<std::string, std::string> cases[] = {
      {"LegacyPath", "legacypath"}, {"a-Z_09 @[`{", "a-z_09 @[`{"}, {"\xc3\x80X\xff", "\xc3\x80x\xff"}};
  for (const auto& [text, lowered] : cases) {
    EXPECT_EQ(asciiLowerCase(text), lowered) << text;
  }
}

}  // namespace
}  // namespace support
