/*
 * Converts between UTF-8, UTF-16 and wide text by way of single code points. The decoding side
 * replaces whatever is no valid code point with U+FFFD, so the two append helpers do no checks of
 * their own and must be given valid values. The remaining public functions forward to the two main
 * converters.
 */
#include "qvi18n/i18n.h"

namespace fl::i18n {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The first byte carries the length mark and the top bits, each further byte six bits: U+20AC
// becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

void appendUtf16(std::u16string& out, char32_t cp) {
  if (cp < 0x10000) {
    out.push_back(static_cast<char16_t>(cp));
  } else {
    // Leaves 20 bits, ten for each half: U+1F600 gives 0xF600, hence D83D and DE00.
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 | (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 | (cp & 0x3FF)));
  }
}

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Decodes one code point starting at `pos` and advances `pos`. Overlong forms, surrogates and
// values above U+10FFFF are invalid; an invalid lead byte or an incomplete sequence consumes what
// was recognised and yields U+FFFD.
char32_t decodeUtf8(const std::string& text, std::size_t& pos) {
  // Always consumes at least one byte, which guarantees that the caller's loop ends.
  const auto lead = static_cast<unsigned char>(text[pos++]);
  if (lead < 0x80) {
    return lead;
  }
  std::size_t length = 0;
  char32_t cp = 0;
  // Smallest value that needs this length; C0 AF decodes to 0x2F, below 0x80, and is refused as
  // overlong.
  char32_t minimum = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, cp = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, cp = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, cp = lead & 0x07, minimum = 0x10000;
  } else {
    return kReplacement;
  }
  for (std::size_t i = 1; i < length; ++i) {
    // The offending byte is not consumed, so it is decoded on its own next: E2 82 61 gives U+FFFD
    // and then "a".
    if (pos >= text.size() || !isContinuation(static_cast<unsigned char>(text[pos]))) {
      return kReplacement;
    }
    cp = (cp << 6) | (static_cast<unsigned char>(text[pos++]) & 0x3F);
  }
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    return kReplacement;
  }
  return cp;
}

}  // namespace

std::string ustring_to_utf8(const std::u16string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600; the extra increment skips the second
      // half.
      appendUtf8(out, 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (char32_t{text[i + 1]} - 0xDC00));
      ++i;
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      appendUtf8(out, kReplacement);
    } else {
      appendUtf8(out, unit);
    }
  }
  return out;
}

std::u16string utf8_to_ustring(const std::string& text) {
  std::u16string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    appendUtf16(out, decodeUtf8(text, pos));
  }
  return out;
}

std::u16string utf8_to_ustring(const char* text) {
  // Tested first because building a std::string from a null pointer is undefined.
  return text == nullptr ? std::u16string() : utf8_to_ustring(std::string(text));
}

std::u16string to_ustring(const std::string& text) { return utf8_to_ustring(text); }

std::u16string to_ustring(const std::wstring& text) {
  std::u16string out;
  out.reserve(text.size());
  for (const wchar_t unit : text) {
    const auto cp = static_cast<char32_t>(unit);
    // The cast makes a negative wchar_t a huge value, so it is replaced too.
    appendUtf16(out, cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) ? kReplacement : cp);
  }
  return out;
}

std::string to_string(const std::u16string& text) { return ustring_to_utf8(text); }

}  // namespace fl::i18n
