/*
 * Converts text between 8-bit strings and UTF-16, leaving UTF-8 decoding to the i18n library.
 */
#include "qvi18n/i18n.h"
#include "qvopccore/opccore.h"

namespace opc {

std::u16string toString(const std::string& text, bool utf8) {
  if (utf8) {
    return fl::i18n::utf8_to_ustring(text);
  }
  std::u16string wide;
  wide.reserve(text.size());
  for (const char c : text) {
    // Going through unsigned char keeps byte 0xE9 at U+00E9; where char is signed, a direct cast
    // would give U+FFE9.
    wide.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
  }
  return wide;
}

std::string toASCIIString(const std::u16string& text) {
  std::string narrow;
  narrow.reserve(text.size());
  for (const char16_t c : text) {
    // A character stored as a surrogate pair becomes two question marks, one for each code unit.
    narrow.push_back(c < 0x80 ? static_cast<char>(c) : '?');
  }
  return narrow;
}

}  // namespace opc
