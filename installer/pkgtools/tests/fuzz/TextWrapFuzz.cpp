#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "installer/pkgtools/TextWrap.h"

// The first two bytes choose the width and the break character, the rest is the text. Every call terminates,
// stays in bounds, and its result keeps the shape it promises.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) {
    return 0;
  }
  const int width = static_cast<std::int8_t>(data[0]);
  const char breakChar = static_cast<char>(data[1]);
  const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);

  const std::string wrapped = install::pkgtools::stringWrap(width, text, breakChar);
  if (wrapped.size() != text.size()) {
    std::abort();
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (wrapped[i] != text[i] && !(text[i] == breakChar && wrapped[i] == '\n')) {
      std::abort();
    }
  }

  try {
    for (const std::string& line : install::pkgtools::wordWrap(width, text)) {
      if (line.size() > static_cast<std::size_t>(width)) {
        std::abort();
      }
    }
  } catch (const std::logic_error&) {
    // Non-ASCII text and widths below 1 are refused.
  }

  const unsigned long maxLength = static_cast<std::uint8_t>(data[0]);
  const std::string shortened = install::pkgtools::formatErrorMessageInputParameter(text, maxLength);
  if (text.size() <= maxLength ? shortened != text : shortened.size() != maxLength) {
    std::abort();
  }
  return 0;
}
