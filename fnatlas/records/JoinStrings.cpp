/*
 * Appends the elements in one pass, writing the separator before each one but the first, so none
 * trails.
 */
#include "fnatlas/records/JoinStrings.h"

namespace fnatlas {

std::string joinStrings(const std::vector<std::string>& parts, std::string_view separator) {
  std::string joined;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i != 0) {
      joined += separator;
    }
    joined += parts[i];
  }
  return joined;
}

}  // namespace fnatlas
