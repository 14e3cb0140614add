#include "support/EscapeControlCharacters.h"

#include <gtest/gtest.h>

namespace support {
namespace {

TEST(EscapeControlCharactersTest, ShowsControlCharactersAsEscapes) {
  struct EscapeCase {
    std::string_view text;
    std::string_view shown;
  };
  constexpr EscapeCase kCases[] = {
      {"plain/path.fnatlas", "plain/path.fnatlas"},
      {"list.txt\r", "list.txt\\r"},
      {"a\nb\tc", "a\\nb\\tc"},
      {"\x1b[31mred", "\\x1b[31mred"},
      {std::string_view("nul\0x", 5), "nul\\x00x"},
      {"del\x7f", "del\\x7f"},
      {"caf\xc3\xa9", "caf\xc3\xa9"},
  };
  for (const EscapeCase& c : kCases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(escapeControlCharacters(c.text), c.shown);
  }
}

}  // namespace
}  // namespace support
