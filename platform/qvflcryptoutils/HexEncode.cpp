/*
 * Turns each byte into two digits by table look-up, high four bits first, so 0x2f becomes "2f".
 */
#include "qvflcryptoutils/cryptoutils.h"

namespace foundation::crypto::utils {

std::u16string hexEncode(const std::vector<std::uint8_t>& bytes) {
  static constexpr char16_t kDigits[] = u"0123456789abcdef";
  std::u16string text;
  text.reserve(bytes.size() * 2);
  for (const std::uint8_t byte : bytes) {
    text.push_back(kDigits[byte >> 4]);
    text.push_back(kDigits[byte & 0x0f]);
  }
  return text;
}

}  // namespace foundation::crypto::utils
