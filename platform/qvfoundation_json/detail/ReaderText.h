#pragma once

#include "qvfoundation_json/qvfoundation_json_export.h"

#include <cstddef>
#include <string>

/// Text helpers of the JSON text reader, exported for the readers that other libraries instantiate.
namespace foundation::json::detail {

/// The double of a JSON number's text, read in the C locale whatever the process locale; out of
/// range gives plus or minus infinity or zero as `strtod` does.
QVFOUNDATION_JSON_EXPORT double string_to_double(const char* text);

/// The bytes of the range [first, last) as a string.
template <class Iterator>
std::string get_utf8_string(Iterator first, Iterator last) {
  return std::string(first, last);
}

/// The UTF-8 bytes of one UTF-16 unit or a surrogate pair (`count` is 1 or 2); a unit that is
/// not part of a valid pair and is a surrogate becomes U+FFFD.
QVFOUNDATION_JSON_EXPORT std::string u16_to_u8(const char16_t* units, std::size_t count);

}  // namespace foundation::json::detail
