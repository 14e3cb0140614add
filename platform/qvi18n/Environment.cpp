/*
 * Reads environment variables as UTF-16; a UTF-16 name is converted to UTF-8 for the lookup.
 */
#include <cstdlib>

#include "qvi18n/i18n.h"

namespace fl::i18n {

std::u16string getenv(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  return value == nullptr ? std::u16string() : utf8_to_ustring(value);
}

std::u16string getenv(const std::u16string& name) { return getenv(ustring_to_utf8(name)); }

}  // namespace fl::i18n
