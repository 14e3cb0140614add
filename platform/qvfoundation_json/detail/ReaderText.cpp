/*
 * Implements the number and UTF-16 conversions behind the JSON text reader.
 */
#include "qvfoundation_json/detail/ReaderText.h"

#include <clocale>
#include <cstdlib>
#include <locale.h>

#include "qvi18n/i18n.h"

namespace foundation::json::detail {

double string_to_double(const char* text) {
  // Created on the first call, then shared by later calls and kept until the process ends.
  static const locale_t cLocale = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return ::strtod_l(text, nullptr, cLocale);
}

std::string u16_to_u8(const char16_t* units, std::size_t count) {
  return fl::i18n::ustring_to_utf8(std::u16string(units, count));
}

}  // namespace foundation::json::detail
