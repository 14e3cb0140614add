/*
 * Expands one placeholder in a text and ends the result with a line break.
 */
#include "fnatlas/records/ConcatStrings.h"

namespace fnatlas {

std::string concatStrings(std::string text, std::string_view placeholder, std::string_view value) {
  // An empty placeholder would match at every position and the loop would never end.
  if (!placeholder.empty()) {
    for (std::size_t position = text.find(placeholder); position != std::string::npos;
         position = text.find(placeholder, position + value.size())) {
      text.replace(position, placeholder.size(), value);
    }
  }
  text += '\n';
  return text;
}

}  // namespace fnatlas
