/*
 * Checks a builtin function name in two stages and keeps the reasons for a refusal. First the
 * length of each part between dots is measured, then the spelling of the whole name is matched,
 * but only if no part was too long. The stored reasons decide the result of validate and are what
 * expectedText returns, so every call replaces those of the call before.
 */
#include "fnatlas/tags/ValidateKorvenName.h"

#include <cstddef>
#include <string_view>
#include <utility>

namespace fnatlas {
namespace {

constexpr std::size_t kMaximumPartLength = 2048;

// Comparing ranges keeps the result independent of the locale and of whether char is signed.
bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool isWordCharacter(char c) { return isAsciiLetter(c) || (c >= '0' && c <= '9') || c == '_'; }

// The language of ^_?[a-zA-Z][a-zA-Z0-9_]*(\.[a-zA-Z_][a-zA-Z0-9_]*)*(_[a-zA-Z][a-zA-Z0-9]*)*$ (the last group
// is already covered by the preceding part's word characters), matched in one pass: std::regex recurses per
// character and would exhaust the stack on the very long names a comment can hold.
bool isBuiltinName(std::string_view name) {
  std::size_t i = 0;
  const std::size_t n = name.size();
  // The optional underscore must be followed by a letter: "_a1" passes, while "_1", "__a" and "_"
  // are refused.
  if (i < n && name[i] == '_') {
    ++i;
  }
  if (i == n || !isAsciiLetter(name[i])) {
    return false;
  }
  ++i;
  while (i < n && isWordCharacter(name[i])) {
    ++i;
  }
  while (i < n) {
    if (name[i] != '.') {
      return false;
    }
    // Each dot must open a new part, so "a." and "a..b" fail here. Unlike the first part, a later
    // one may be a lone underscore, as in "a._".
    ++i;
    if (i == n || !(isAsciiLetter(name[i]) || name[i] == '_')) {
      return false;
    }
    ++i;
    while (i < n && isWordCharacter(name[i])) {
      ++i;
    }
  }
  return true;
}

}  // namespace

bool ValidateKorvenName::validate(const TagArgument& argument) {
  const std::string& value = argument.value;
  std::string reasons;
  std::size_t begin = 0;
  while (true) {
    const std::size_t end = value.find('.', begin);
    const std::string_view part =
        std::string_view(value).substr(begin, end == std::string::npos ? std::string::npos : end - begin);
    // A part of exactly 2048 characters still passes; the dots are not counted.
    if (part.size() > kMaximumPartLength) {
      reasons += "Builtin function name ";
      reasons += part;
      reasons += " exceeds the maximum number of allowed characters.\n";
    }
    if (end == std::string::npos) {
      break;
    }
    begin = end + 1;
  }
  if (reasons.empty() && !isBuiltinName(value)) {
    reasons = "Builtin function name '" + value + "' contains invalid characters. Could be two reasons:\n" +
              "(1) Registration is not in a standarded doxygen comment block. You will see unexpected characters "
              "in the builtin function name reported in the error message.\n" +
              "(2) Invalid name is specified. Builtin function names must begin with an alphabet or underscore, "
              "and can contain letters, numbers or underscores.\n";
  }
  text = std::move(reasons);
  return text.empty();
}

std::string ValidateKorvenName::expectedText() { return text; }

}  // namespace fnatlas
