/*
 * Lowers its own copy byte by byte, as unsigned char because std::tolower must not get negative
 * values.
 */
#include "fnatlas/base/ToLowerCase.h"

#include <algorithm>
#include <cctype>

namespace fnatlas {

std::string toLowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace fnatlas
