/*
 * Cuts text down to the span between its first and last non-whitespace characters.
 */
#include "fnatlas/base/TrimWhitespace.h"

namespace fnatlas {

std::string trimWhitespace(const std::string& text) {
  constexpr const char* kWhitespace = " \t\n\v\f\r";
  const std::string::size_type first = text.find_first_not_of(kWhitespace);
  // Empty or all-whitespace text has no such span.
  if (first == std::string::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(kWhitespace) - first + 1);
}

}  // namespace fnatlas
