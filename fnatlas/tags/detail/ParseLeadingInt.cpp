/*
 * Reads the number with strtol, which reports failure without throwing.
 */
#include "fnatlas/tags/detail/ParseLeadingInt.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace fnatlas::detail {

std::optional<int> parseLeadingInt(const std::string& text) {
  const char* begin = text.c_str();
  char* end = nullptr;
  // strtol never clears errno, so an earlier ERANGE would otherwise reject a valid number.
  errno = 0;
  const long value = std::strtol(begin, &end, 10);
  if (end == begin || errno == ERANGE || value < INT_MIN || value > INT_MAX) {
    return std::nullopt;
  }
  return static_cast<int>(value);
}

}  // namespace fnatlas::detail
