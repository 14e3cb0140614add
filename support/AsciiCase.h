#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace support {

/// `c` with an ASCII capital letter turned into its small letter; every other byte unchanged, whatever the locale.
constexpr char toAsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

/// `c` with an ASCII small letter turned into its capital letter; every other byte unchanged, whatever the locale.
constexpr char toAsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

/// The text with each ASCII capital letter turned into its small letter; every other byte unchanged.
inline std::string asciiLowerCase(std::string_view text) {
  std::string lowered(text);
  std::ranges::transform(lowered, lowered.begin(), toAsciiLower);
  return lowered;
}

/// The text with each ASCII small letter turned into its capital letter; every other byte unchanged.
inline std::string asciiUpperCase(std::string_view text) {
  std::string raised(text);
  std::ranges::transform(raised, raised.begin(), toAsciiUpper);
  return raised;
}

/// True when the two texts are equal once ASCII letters are compared without their case.
constexpr bool equalsIgnoringAsciiCase(std::string_view text, std::string_view other) {
  return std::equal(text.begin(), text.end(), other.begin(), other.end(),
                    [](char a, char b) { return toAsciiLower(a) == toAsciiLower(b); });
}

}  // namespace support
