#pragma once

#include "qvfoundation_json/qvfoundation_json_export.h"

#include <string>

namespace foundation::json {

/// Outcome of one rule of the JSON text reader: 0 for success, otherwise what went wrong.
using ParseResult = int;

/// The codes of the JSON text reader.
namespace parse_result {
inline constexpr ParseResult success = 0;
inline constexpr ParseResult expected_null = 1;
inline constexpr ParseResult expected_bool = 2;
inline constexpr ParseResult invalid_unicode_escape = 5;
inline constexpr ParseResult invalid_escape = 6;
inline constexpr ParseResult expected_string = 8;
inline constexpr ParseResult expected_digit = 11;
inline constexpr ParseResult expected_fraction_digit = 12;
inline constexpr ParseResult expected_exponent_digit = 13;
inline constexpr ParseResult expected_array = 14;
inline constexpr ParseResult expected_array_separator = 15;
inline constexpr ParseResult expected_object = 16;
inline constexpr ParseResult expected_object_separator = 17;
inline constexpr ParseResult expected_colon = 18;
inline constexpr ParseResult unexpected_end = 19;
inline constexpr ParseResult invalid_integer = 20;
inline constexpr ParseResult nesting_too_deep = 21;
}  // namespace parse_result

/// The description text of a reader code; an unknown code gives "Unknown parse error".
QVFOUNDATION_JSON_EXPORT std::string get_parse_result_description(ParseResult code);

}  // namespace foundation::json
