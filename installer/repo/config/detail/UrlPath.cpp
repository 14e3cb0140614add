#include "installer/repo/config/detail/UrlPath.h"

#include <string_view>

#include "qvi18n/i18n.h"

namespace install::repo_config_utils::detail {
namespace {

// RFC 3986 path characters: unreserved, sub-delims, ":", "@", plus "/" and "%".
bool keptInPath(unsigned char byte) {
  static constexpr std::string_view kKept = "-._~!$&'()*+,;=:@/%";
  return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
         kKept.find(static_cast<char>(byte)) != std::string_view::npos;
}

}  // namespace

std::u16string encodeUrlPath(const std::u16string& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::u16string encoded;
  for (const char byte : fl::i18n::ustring_to_utf8(path)) {
    const auto unit = static_cast<unsigned char>(byte);
    if (keptInPath(unit)) {
      encoded.push_back(static_cast<char16_t>(unit));
    } else {
      encoded += {u'%', static_cast<char16_t>(kHex[unit >> 4]), static_cast<char16_t>(kHex[unit & 0xF])};
    }
  }
  return encoded;
}

}  // namespace install::repo_config_utils::detail
