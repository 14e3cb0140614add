/*
 * Builds XML text that strains a parser by its depth or its number of attributes.
 */
#include "support/testing/HostileXml.h"

#include <algorithm>

namespace support::testing {

std::string repeated(std::string_view unit, std::size_t count) {
  std::string text;
  text.reserve(unit.size() * count);
  for (std::size_t i = 0; i < count; ++i) text += unit;
  return text;
}

std::string nestedElements(std::size_t depth) { return repeated("<a>", depth) + repeated("</a>", depth); }

std::string elementsWithAttributes(std::string_view name, std::size_t count, std::size_t perElement) {
  std::string text;
  // With count 5 and perElement 2 the elements get a0 a1, a2 a3 and a4; perElement must be above
  // 0, or i never advances.
  for (std::size_t i = 0; i < count; i += perElement) {
    text += "<";
    text += name;
    for (std::size_t k = i; k < std::min(count, i + perElement); ++k) text += " a" + std::to_string(k) + "=''";
    text += "/>";
  }
  return text;
}

}  // namespace support::testing
