/*
 * Breaks and shortens text by counting bytes. stringWrap overwrites break characters in place and
 * hands back input it cannot wrap, whereas wordWrap builds separate lines and throws on such
 * input.
 */
#include "installer/pkgtools/TextWrap.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace install::pkgtools {
namespace {

bool isAscii(std::string_view text) {
  return std::none_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// The cast is needed because std::isspace is undefined for negative char values.
bool isWhiteSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

std::string stringWrap(int width, std::string text, char breakChar) {
  if (text.empty() || !isAscii(text) || width < 0) {
    return text;
  }
  // 64-bit positions: the next limit is a break position plus the width and must not overflow.
  const std::int64_t lastIndex = static_cast<std::int64_t>(text.size()) - 1;
  std::int64_t limit = width;
  std::int64_t previousBreak = -1;
  while (limit < lastIndex) {
    std::int64_t k = limit;
    // Searches backwards from the limit for the last usable break. With width 4 and a space as
    // breakChar, 'ab cd ef' breaks at index 2, then from limit 6 at index 5.
    while (k > previousBreak && text[static_cast<std::size_t>(k)] != breakChar) {
      --k;
    }
    // No break character since the last break: wrapping stops here and the rest stays one long
    // line.
    if (k == previousBreak) {
      break;
    }
    text[static_cast<std::size_t>(k)] = '\n';
    previousBreak = k;
    limit = k + width;
  }
  return text;
}

std::vector<std::string> wordWrap(const int& width, const std::string& text) {
  if (!isAscii(text)) {
    throw std::logic_error("Non-ascii string.");
  }
  if (width < 1) {
    throw std::invalid_argument("wordWrap: width must be at least 1, got " + std::to_string(width));
  }
  std::vector<std::string> lines;
  const std::size_t lineWidth = static_cast<std::size_t>(width);
  std::size_t start = 0;
  while (start < text.size()) {
    if (text.size() - start <= lineWidth) {
      lines.push_back(text.substr(start));
      break;
    }
    const std::size_t beyond = start + lineWidth;
    std::size_t lineEnd = beyond;
    std::size_t next = beyond;
    // The line fills the width exactly, and the white space just after it is the byte dropped.
    if (isWhiteSpace(text[beyond])) {
      next = beyond + 1;
    } else {
      const std::string_view line(text.data() + start, lineWidth);
      const auto p = std::find_if(line.rbegin(), line.rend(), isWhiteSpace);
      if (p != line.rend()) {
        // Turns the reverse iterator into a forward index. For width 5 and 'ab cde' the space is
        // found at index 2, giving 'ab' and then 'cde'.
        lineEnd = start + static_cast<std::size_t>(line.rend() - p) - 1;
        next = lineEnd + 1;
      }
      // No white space within reach: the word is cut at the width and nothing is dropped.
    }
    lines.push_back(text.substr(start, lineEnd - start));
    start = next;
  }
  return lines;
}

std::string formatErrorMessageInputParameter(std::string text, unsigned long maxLength) {
  static constexpr std::string_view kEllipsis = "...";
  if (text.size() <= maxLength) {
    return text;
  }
  // Handled apart because the subtraction below would wrap around for an unsigned maxLength under
  // 3.
  if (maxLength < kEllipsis.size()) {
    return std::string(kEllipsis.substr(0, maxLength));
  }
  text.resize(maxLength - kEllipsis.size());
  text += kEllipsis;
  return text;
}

}  // namespace install::pkgtools
