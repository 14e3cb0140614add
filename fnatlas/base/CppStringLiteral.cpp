/*
 * Turns arbitrary bytes into the body of a C++ string literal in one pass; the caller adds the
 * surrounding quotes.
 */
#include "fnatlas/base/CppStringLiteral.h"

namespace fnatlas {

std::string escapeCppStringLiteral(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '"':
        escaped += "\\\"";
        break;
      case '\\':
        escaped += "\\\\";
        break;
      case '\n':
        escaped += "\\n";
        break;
      case '\r':
        escaped += "\\r";
        break;
      case '\t':
        escaped += "\\t";
        break;
      default: {
        // Where char is signed, bytes from 0x80 up are negative and would pass the test below
        // 0x20; the unsigned copy lets them through unescaped.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
          // Always three octal digits, so that a following digit cannot extend the escape.
          escaped += '\\';
          // Byte 0x1b yields the digits 0, 3 and 3.
          escaped += static_cast<char>('0' + (byte >> 6));
          escaped += static_cast<char>('0' + ((byte >> 3) & 7));
          escaped += static_cast<char>('0' + (byte & 7));
        } else {
          escaped += c;
        }
      }
    }
  }
  return escaped;
}

}  // namespace fnatlas
