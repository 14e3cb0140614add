/*
 * Checks that escaped text can stand between double quotes in C++ source. Control characters
 * become named or three-digit octal escapes, while UTF-8 bytes pass through.
 */
#include "fnatlas/base/CppStringLiteral.h"

#include <gtest/gtest.h>

namespace fnatlas {
namespace {

TEST(CppStringLiteralTest, EscapesWhatCouldEndOrChangeTheLiteral) {
  using namespace std::string_literals;
  // The s suffix keeps the embedded NUL, where a plain const char* would end the text.
  const std::pair<std::string, std::string> cases[] = {
      {"on", "on"},
      {"", ""},
      {"a\"b", R"(a\"b)"},
      {"back\\slash", R"(back\\slash)"},
      {"line\nbreak\r\t", R"(line\nbreak\r\t)"},
      // A digit after the NUL cannot extend a three-digit octal escape.
      {"x\0"s
       "1",
       R"(x\0001)"},
      {"\x1b\x7f", R"(\033\177)"},
      {"\"); system(\"rm\"); (\"", R"(\"); system(\"rm\"); (\")"},
      {"caf\xc3\xa9", "caf\xc3\xa9"},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(escapeCppStringLiteral(text), expected) << text;
  }
}

}  // namespace
}  // namespace fnatlas
