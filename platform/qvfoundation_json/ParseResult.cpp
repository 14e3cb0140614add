/*
 * Maps the reader's numeric result codes to short English texts for error messages. The function
 * keeps no state and accepts any integer, since `ParseResult` is a plain `int`.
 */
#include "qvfoundation_json/ParseResult.h"

namespace foundation::json {

std::string get_parse_result_description(ParseResult code) {
  switch (code) {
    case parse_result::success:
      return "Success";
    case parse_result::expected_null:
      return "Expected null";
    case parse_result::expected_bool:
      return "Expected true or false";
    case parse_result::invalid_unicode_escape:
      return "Invalid unicode escape sequence";
    case parse_result::invalid_escape:
      return "Invalid escape sequence";
    case parse_result::expected_string:
      return "Expected string";
    case parse_result::expected_digit:
      return "Expected digit";
    case parse_result::expected_fraction_digit:
      return "Expected digit after decimal point";
    case parse_result::expected_exponent_digit:
      return "Expected digit in exponent";
    case parse_result::expected_array:
      return "Expected array";
    case parse_result::expected_array_separator:
      return "Expected ',' or ']'";
    case parse_result::expected_object:
      return "Expected object";
    case parse_result::expected_object_separator:
      return "Expected ',' or '}'";
    case parse_result::expected_colon:
      return "Expected ':'";
    case parse_result::unexpected_end:
      return "Unexpected end of text";
    case parse_result::invalid_integer:
      return "Invalid integer";
    case parse_result::nesting_too_deep:
      return "Nesting too deep";
    // Catches numbers without a name, such as 3 or 4, which fall in the gaps between the codes.
    // Because the codes are not an enum, the compiler cannot warn about a missing case: a code
    // added to the header without a case here would be described as unknown.
    default:
      return "Unknown parse error";
  }
}

}  // namespace foundation::json
