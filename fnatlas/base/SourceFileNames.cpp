/*
 * Builds file names that hold only ASCII letters, digits and underscores before the extension, and
 * tells dotted builtin names from plain ones.
 */
#include "fnatlas/base/SourceFileNames.h"

#include <algorithm>

namespace fnatlas {
namespace {

// Explicit ranges keep the result independent of the C locale, unlike std::isalnum.
bool isAsciiAlphanumeric(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

std::string makeSourceFileName(std::string name, const std::vector<std::uint64_t>& indices) {
  std::replace_if(name.begin(), name.end(), [](char c) { return !isAsciiAlphanumeric(c); }, '_');
  for (const std::uint64_t index : indices) {
    name += '_';
    if (index < 10) {
      name += '0';
    }
    name += std::to_string(index);
  }
  return name + ".cpp";
}

bool isNamespaceFunctionName(const std::string& name) { return name.find('.') != std::string::npos; }

}  // namespace fnatlas
