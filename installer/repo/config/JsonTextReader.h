#pragma once

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>

#include "installer/repo/config/ParserException.h"
#include "qvfoundation_json/ParseResult.h"
#include "qvfoundation_json/Value.h"
#include "qvfoundation_json/detail/ReaderText.h"
#include "qvi18n/i18n.h"
#include "support/AsciiCase.h"
#include "support/UrlForMessages.h"

/// The JSON text reader: turns a complete JSON document into one `Value` or throws one located
/// `ParserException`.
///
/// Every rule takes the cursor by reference, moves it past what it consumed (or onto the failing
/// byte) and returns a code instead of throwing. All plain numbers become doubles; integers exist
/// only as typed arrays, an object with "qvtype" (an integer type name) and "qvdata" (an array of
/// integers). Objects and arrays nest at most `kMaxNestingDepth` deep.
namespace foundation::json {

/// Deepest nesting of objects and arrays the reader follows; deeper text fails with code 21.
inline constexpr unsigned kMaxNestingDepth = 512;

/// Advances the cursor over ASCII white space and, when allowed, block and line comments.
template <class Iterator>
void skipWhitespace(Iterator& cursor, Iterator end, bool allowComments) {
  for (;;) {
    while (cursor != end && fl::i18n::lcctype::isspace_ascii(*cursor)) {
      ++cursor;
    }
    if (!allowComments || cursor == end || *cursor != '/') {
      return;
    }
    const Iterator opener = std::next(cursor);
    if (opener == end) {
      return;
    }
    if (*opener == '*') {
      // The search starts after "/*", so "/*/" does not close itself; an open comment runs to the end.
      Iterator search = std::next(opener);
      while (search != end && !(*search == '*' && std::next(search) != end && *std::next(search) == '/')) {
        ++search;
      }
      cursor = search == end ? end : std::next(search, 2);
    } else if (*opener == '/') {
      Iterator search = std::next(opener);
      while (search != end && *search != '\n') {
        ++search;
      }
      cursor = search == end ? end : std::next(search);
    } else {
      return;
    }
  }
}

/// True exactly for "int8", "int16", "int32", "int64", "uint8", "uint16", "uint32" and "uint64".
inline bool isIntegerTypeName(std::string_view name) {
  return name == "int8" || name == "int16" || name == "int32" || name == "int64" || name == "uint8" ||
         name == "uint16" || name == "uint32" || name == "uint64";
}

/// Matches `literal` byte for byte; 19 when the text ends inside a prefix of it, else `mismatchCode`.
template <class Iterator>
ParseResult matchLiteral(std::string_view literal, Iterator& cursor, Iterator end, ParseResult mismatchCode) {
  const auto remaining = static_cast<std::size_t>(std::distance(cursor, end));
  if (remaining < literal.size()) {
    return std::equal(cursor, end, literal.begin()) ? parse_result::unexpected_end : mismatchCode;
  }
  if (!std::equal(literal.begin(), literal.end(), cursor)) {
    return mismatchCode;
  }
  std::advance(cursor, literal.size());
  return parse_result::success;
}

/// Reads exactly four hexadecimal digits into one UTF-16 unit, the first digit most significant.
template <class Iterator>
ParseResult readHexUnit(char16_t& outUnit, Iterator& cursor, Iterator end) {
  if (std::distance(cursor, end) < 4) {
    return parse_result::unexpected_end;
  }
  char16_t unit = 0;
  for (int digit = 0; digit < 4; ++digit) {
    const unsigned char byte = static_cast<unsigned char>(*cursor);
    if (!std::isxdigit(byte)) {
      return parse_result::invalid_unicode_escape;
    }
    const int value = fl::i18n::lcctype::isdigit_ascii(byte) ? byte - '0'
                      : std::isupper(byte)                   ? byte - 'A' + 10
                                                             : byte - 'a' + 10;
    unit = static_cast<char16_t>((unit << 4) | value);
    ++cursor;
  }
  outUnit = unit;
  return parse_result::success;
}

namespace detail {

// Reads the escape that starts at the backslash under `cursor` and appends its bytes.
template <class Iterator>
ParseResult readEscape(std::string& out, Iterator& cursor, Iterator end) {
  Iterator at = std::next(cursor);
  if (at == end) {
    return parse_result::unexpected_end;
  }
  const char kind = *at++;
  switch (kind) {
    case '"':
    case '\\':
    case '/':
      out.push_back(kind);
      break;
    case 'b':
      out.push_back('\b');
      break;
    case 'f':
      out.push_back('\f');
      break;
    case 'n':
      out.push_back('\n');
      break;
    case 'r':
      out.push_back('\r');
      break;
    case 't':
      out.push_back('\t');
      break;
    case 'u': {
      char16_t units[2];
      std::size_t count = 1;
      if (const ParseResult code = readHexUnit(units[0], at, end); code != parse_result::success) {
        return code;
      }
      if (units[0] >= 0xD800 && units[0] <= 0xDBFF) {
        if (std::distance(at, end) < 6) {
          return parse_result::unexpected_end;
        }
        if (*at != '\\' || *std::next(at) != 'u') {
          return parse_result::invalid_unicode_escape;
        }
        std::advance(at, 2);
        if (const ParseResult code = readHexUnit(units[1], at, end); code != parse_result::success) {
          return code;
        }
        count = 2;
      }
      out += detail::u16_to_u8(units, count);
      break;
    }
    default:
      return parse_result::invalid_escape;
  }
  cursor = at;
  return parse_result::success;
}

// Appends one element of an integer array: saturating, and for unsigned arrays negatives become 0.
inline void appendInteger(Array& out, const std::string& text, bool isSigned) {
  const bool negative = text.front() == '-';
  const std::string_view digits = std::string_view(text).substr(negative ? 1 : 0);
  if (isSigned) {
    const std::int64_t limit =
        negative ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    std::int64_t value = 0;
    for (const char digit : digits) {
      const int d = digit - '0';
      if (negative ? value < (limit + d) / 10 : value > (limit - d) / 10) {
        value = limit;
        break;
      }
      value = value * 10 + (negative ? -d : d);
    }
    out.emplace_back(value);
    return;
  }
  std::uint64_t value = 0;
  if (!negative) {
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    for (const char digit : digits) {
      const auto d = static_cast<std::uint64_t>(digit - '0');
      if (value > (kMax - d) / 10) {
        value = kMax;
        break;
      }
      value = value * 10 + d;
    }
  }
  out.emplace_back(value);
}

inline bool endsIntegerBadly(char byte) {
  return byte == '"' || byte == '.' || byte == 'E' || byte == 'e' || byte == '{';
}

// Reads a container: `opener`, then elements separated by ',' (white space around them skipped),
// then `closer`. `readElement()` reads one element at the cursor and returns its code;
// `separatorCode(byte)` gives the code for a byte after an element that is neither ',' nor `closer`.
// Fails with 21 when the container lies deeper than `kMaxNestingDepth`.
template <class Iterator, class ReadElement, class SeparatorCode>
ParseResult readContainer(Iterator& cursor, Iterator end, bool allowComments, char opener, char closer,
                          ParseResult wrongCode, unsigned depth, ReadElement readElement, SeparatorCode separatorCode) {
  if (cursor == end) return parse_result::unexpected_end;
  if (*cursor != opener) return wrongCode;
  ++cursor;
  if (depth >= kMaxNestingDepth) return parse_result::nesting_too_deep;
  skipWhitespace(cursor, end, allowComments);
  if (cursor == end) return parse_result::unexpected_end;
  if (*cursor == closer) {
    ++cursor;
    return parse_result::success;
  }
  for (;;) {
    if (const ParseResult code = readElement(); code != parse_result::success) return code;
    skipWhitespace(cursor, end, allowComments);
    if (cursor == end) return parse_result::unexpected_end;
    if (*cursor == ',') {
      ++cursor;
      skipWhitespace(cursor, end, allowComments);
      continue;
    }
    if (*cursor == closer) {
      ++cursor;
      return parse_result::success;
    }
    return separatorCode(*cursor);
  }
}

// Reads an array of integers; `isSigned` chooses int64 or uint64 elements.
template <class Iterator>
ParseResult parseIntegerArray(Array& outArray, Iterator& cursor, Iterator end, bool allowComments, bool isSigned) {
  Array elements;
  const auto readElement = [&]() -> ParseResult {
    if (cursor == end) return parse_result::unexpected_end;
    const Iterator start = cursor;
    if (*cursor == '-') {
      ++cursor;
      if (cursor == end) return parse_result::unexpected_end;
    }
    if (*cursor == '0') {
      ++cursor;
    } else if (*cursor >= '1' && *cursor <= '9') {
      while (cursor != end && fl::i18n::lcctype::isdigit_ascii(*cursor)) ++cursor;
    } else {
      return parse_result::invalid_integer;
    }
    if (cursor == end) return parse_result::unexpected_end;
    if (endsIntegerBadly(*cursor)) return parse_result::invalid_integer;
    appendInteger(elements, detail::get_utf8_string(start, cursor), isSigned);
    return parse_result::success;
  };
  const ParseResult code =
      readContainer(cursor, end, allowComments, '[', ']', parse_result::expected_array, 0, readElement, [](char byte) {
        return endsIntegerBadly(byte) ? parse_result::invalid_integer : parse_result::expected_array_separator;
      });
  if (code == parse_result::success) outArray = std::move(elements);
  return code;
}

// Reads a number into a double.
template <class Iterator>
ParseResult parseNumber(Value& out, Iterator& cursor, Iterator end) {
  using fl::i18n::lcctype::isdigit_ascii;
  const Iterator start = cursor;
  if (cursor == end) return parse_result::unexpected_end;
  if (*cursor == '-') {
    ++cursor;
    if (cursor == end) return parse_result::unexpected_end;
  }
  bool digitsAfterLeadingZero = false;
  if (*cursor == '0') {
    ++cursor;
    digitsAfterLeadingZero = cursor != end && isdigit_ascii(*cursor);
    while (cursor != end && isdigit_ascii(*cursor)) ++cursor;
  } else if (isdigit_ascii(*cursor)) {
    while (cursor != end && isdigit_ascii(*cursor)) ++cursor;
  } else {
    return parse_result::expected_digit;
  }
  if (!digitsAfterLeadingZero && cursor != end && *cursor == '.') {
    ++cursor;
    if (cursor == end) return parse_result::unexpected_end;
    if (!isdigit_ascii(*cursor)) return parse_result::expected_fraction_digit;
    while (cursor != end && isdigit_ascii(*cursor)) ++cursor;
  }
  if (cursor != end && (*cursor == 'e' || *cursor == 'E')) {
    ++cursor;
    if (cursor != end && (*cursor == '+' || *cursor == '-')) ++cursor;
    if (cursor == end) return parse_result::unexpected_end;
    if (!isdigit_ascii(*cursor)) return parse_result::expected_exponent_digit;
    while (cursor != end && isdigit_ascii(*cursor)) ++cursor;
  }
  out = Value(detail::string_to_double(detail::get_utf8_string(start, cursor).c_str()));
  return parse_result::success;
}

// The true/false alternative.
template <class Iterator>
ParseResult parseBool(Value& out, Iterator& cursor, Iterator end) {
  ParseResult code = matchLiteral("true", cursor, end, parse_result::expected_bool);
  if (code == parse_result::success) {
    out = Value(true);
  } else if (code == parse_result::expected_bool) {
    code = matchLiteral("false", cursor, end, parse_result::expected_bool);
    if (code == parse_result::success) out = Value(false);
  }
  return code;
}

// The null alternative.
template <class Iterator>
ParseResult parseNull(Value& out, Iterator& cursor, Iterator end) {
  const ParseResult code = matchLiteral("null", cursor, end, parse_result::expected_null);
  if (code == parse_result::success) out = Value(nullptr);
  return code;
}

}  // namespace detail

template <class Iterator>
ParseResult parseValue(Value& out, Iterator& cursor, Iterator end, bool allowComments, unsigned depth = 0);

/// Reads a string with its escapes decoded; raw control bytes are kept as they are.
template <class Iterator>
ParseResult parseString(std::string& outString, Iterator& cursor, Iterator end) {
  if (cursor == end) return parse_result::unexpected_end;
  if (*cursor != '"') return parse_result::expected_string;
  ++cursor;
  std::string text;
  for (;;) {
    if (cursor == end) return parse_result::unexpected_end;
    const char byte = *cursor;
    if (byte == '"') {
      ++cursor;
      outString = std::move(text);
      return parse_result::success;
    }
    if (byte == '\\') {
      if (const ParseResult code = detail::readEscape(text, cursor, end); code != parse_result::success) {
        return code;
      }
    } else {
      text.push_back(byte);
      ++cursor;
    }
  }
}

/// Reads an array of int64 values (the value of a signed typed "qvdata" member).
template <class Iterator>
ParseResult parseSignedArray(Array& outArray, Iterator& cursor, Iterator end, bool allowComments) {
  return detail::parseIntegerArray(outArray, cursor, end, allowComments, true);
}

/// Reads an array of uint64 values; negative elements become 0.
template <class Iterator>
ParseResult parseUnsignedArray(Array& outArray, Iterator& cursor, Iterator end, bool allowComments) {
  return detail::parseIntegerArray(outArray, cursor, end, allowComments, false);
}

/// Reads a "qvdata" value for the object's type name: any value when it is empty, an integer
/// array for an integer type name; any other name gives code 19.
template <class Iterator>
ParseResult parseTypedData(const std::string& typeName, Value& out, Iterator& cursor, Iterator end, bool allowComments,
                           unsigned depth = 0) {
  if (typeName.empty()) {
    return parseValue(out, cursor, end, allowComments, depth);
  }
  if (!isIntegerTypeName(typeName)) {
    return parse_result::unexpected_end;
  }
  Array elements;
  const ParseResult code = typeName.front() == 'u' ? parseUnsignedArray(elements, cursor, end, allowComments)
                                                   : parseSignedArray(elements, cursor, end, allowComments);
  if (code == parse_result::success) out = Value(std::move(elements));
  return code;
}

/// Reads an object; the first occurrence of a key wins, and a "qvdata" member is read as an
/// integer array when the object's "qvtype" names an integer type, in either member order.
template <class Iterator>
ParseResult parseObject(Object& outObject, Iterator& cursor, Iterator end, bool allowComments, unsigned depth = 0) {
  Object members;
  std::string typeName;
  bool qvdataRead = false;
  Iterator qvdataStart = cursor;
  const auto readMember = [&]() -> ParseResult {
    std::string key;
    if (const ParseResult code = parseString(key, cursor, end); code != parse_result::success) return code;
    skipWhitespace(cursor, end, allowComments);
    if (cursor == end) return parse_result::unexpected_end;
    if (*cursor != ':') return parse_result::expected_colon;
    ++cursor;
    skipWhitespace(cursor, end, allowComments);
    Value member;
    ParseResult code = parse_result::success;
    if (key == "qvdata") {
      qvdataStart = cursor;
      try {
        code = parseTypedData(typeName, member, cursor, end, allowComments, depth + 1);
      } catch (const std::exception&) {
        code = parse_result::unexpected_end;
      }
      qvdataRead = true;
    } else {
      code = parseValue(member, cursor, end, allowComments, depth + 1);
      if (code == parse_result::success && key == "qvtype") {
        if (member.is<std::string>() && isIntegerTypeName(member.as<std::string>())) {
          typeName = member.as<std::string>();
        }
        if (qvdataRead && isIntegerTypeName(typeName)) {
          // "qvdata" came first and was read untyped: read its text again with the type now known, on a
          // cursor of its own, so that a failure is reported where the object's reading stands.
          members["qvdata"] = Value();
          Iterator again = qvdataStart;
          Value typed;
          if (const ParseResult retyped = parseTypedData(typeName, typed, again, end, allowComments, depth + 1);
              retyped != parse_result::success) {
            return retyped;
          }
          members["qvdata"] = std::move(typed);
          qvdataRead = false;
        }
      }
    }
    if (code == parse_result::success) members.emplace(std::move(key), std::move(member));
    return code;
  };
  const ParseResult code =
      detail::readContainer(cursor, end, allowComments, '{', '}', parse_result::expected_object, depth, readMember,
                            [](char) { return parse_result::expected_object_separator; });
  if (code == parse_result::success) outObject = std::move(members);
  return code;
}

/// Reads an array of values.
template <class Iterator>
ParseResult parseArray(Array& outArray, Iterator& cursor, Iterator end, bool allowComments, unsigned depth = 0) {
  Array elements;
  const auto readElement = [&]() -> ParseResult {
    Value element;
    const ParseResult code = parseValue(element, cursor, end, allowComments, depth + 1);
    if (code == parse_result::success) elements.push_back(std::move(element));
    return code;
  };
  const ParseResult code =
      detail::readContainer(cursor, end, allowComments, '[', ']', parse_result::expected_array, depth, readElement,
                            [](char) { return parse_result::expected_array_separator; });
  if (code == parse_result::success) outArray = std::move(elements);
  return code;
}

/// Reads one value, trying string, number, object, array, true/false and null in that order from
/// the same position; on failure the alternative that got furthest (the earlier on a tie) decides
/// the cursor and the code.
template <class Iterator>
ParseResult parseValue(Value& out, Iterator& cursor, Iterator end, bool allowComments, unsigned depth) {
  Iterator furthest = cursor;
  ParseResult furthestCode = parse_result::success;
  bool failed = false;
  // Tries one alternative on its own cursor; true when it succeeded and `out` holds its value.
  const auto attempt = [&](auto&& alternative) {
    Iterator at = cursor;
    Value value;
    const ParseResult code = alternative(value, at);
    if (code == parse_result::success) {
      out = std::move(value);
      cursor = at;
      return true;
    }
    if (!failed || std::distance(furthest, at) > 0) {
      furthest = at;
      furthestCode = code;
      failed = true;
    }
    return false;
  };
  const bool found = attempt([&](Value& value, Iterator& at) {
                       std::string text;
                       const ParseResult code = parseString(text, at, end);
                       if (code == parse_result::success) value = Value(std::move(text));
                       return code;
                     }) ||
                     attempt([&](Value& value, Iterator& at) { return detail::parseNumber(value, at, end); }) ||
                     attempt([&](Value& value, Iterator& at) {
                       Object object;
                       const ParseResult code = parseObject(object, at, end, allowComments, depth);
                       if (code == parse_result::success) value = Value(std::move(object));
                       return code;
                     }) ||
                     attempt([&](Value& value, Iterator& at) {
                       Array array;
                       const ParseResult code = parseArray(array, at, end, allowComments, depth);
                       if (code == parse_result::success) value = Value(std::move(array));
                       return code;
                     }) ||
                     attempt([&](Value& value, Iterator& at) { return detail::parseBool(value, at, end); }) ||
                     attempt([&](Value& value, Iterator& at) { return detail::parseNull(value, at, end); });
  if (found) return parse_result::success;
  cursor = furthest;
  return furthestCode;
}

namespace detail {

/// The mask byte that stands for each byte of a masked value.
inline constexpr char kMaskByte = '*';

// The position of the quote that closes the string literal opened by the quote at `open`, or the end of the text.
inline std::size_t stringLiteralEnd(std::string_view text, std::size_t open) {
  for (std::size_t at = open + 1; at < text.size(); ++at) {
    if (text[at] == '\\') {
      ++at;
    } else if (text[at] == text[open]) {
      return at;
    }
  }
  return text.size();
}

inline std::size_t lineEnd(std::string_view text, std::size_t from) {
  return std::min(text.find('\n', from), text.size());
}

inline void maskRange(std::string& text, std::size_t from, std::size_t to) {
  std::replace_if(
      text.begin() + static_cast<std::ptrdiff_t>(from), text.begin() + static_cast<std::ptrdiff_t>(to),
      [](char c) { return c != '\n'; }, kMaskByte);
}

// The end of `name` spelled at `at`, each character written as itself or as a JSON escape and ASCII letters in either
// case; npos when the text there does not spell it.
inline std::size_t spelledNameEnd(std::string_view text, std::size_t at, std::string_view name) {
  for (const char expected : name) {
    if (at >= text.size()) return std::string_view::npos;
    char actual = text[at];
    std::size_t next = at + 1;
    if (actual == '\\') {
      char16_t unit = 0;
      auto hex = text.begin() + static_cast<std::ptrdiff_t>(at) + 2;
      if (at + 1 < text.size() && text[at + 1] == 'u' && readHexUnit(unit, hex, text.end()) == parse_result::success &&
          unit < 0x80) {
        actual = static_cast<char>(unit);
        next = at + 6;
      } else if (at + 1 < text.size() && (text[at + 1] == '"' || text[at + 1] == '\\' || text[at + 1] == '/')) {
        actual = text[at + 1];
        next = at + 2;
      } else {
        return std::string_view::npos;
      }
    }
    if (support::toAsciiLower(actual) != support::toAsciiLower(expected)) return std::string_view::npos;
    at = next;
  }
  return at;
}

// Where the value of a member whose name ends at `nameEnd` begins: after the name's closing quote, a ':' and any white
// space or comments between (line breaks too); npos when no ':' follows. Adds the bytes it read to `spent`.
inline std::size_t memberValueStart(std::string_view text, std::size_t nameEnd, std::size_t& spent) {
  auto cursor = text.begin() + static_cast<std::ptrdiff_t>(nameEnd);
  if (cursor != text.end() && (*cursor == '"' || *cursor == '\'')) ++cursor;
  skipWhitespace(cursor, text.end(), true);
  const bool colon = cursor != text.end() && *cursor == ':';
  if (colon) skipWhitespace(++cursor, text.end(), true);
  const auto stop = static_cast<std::size_t>(cursor - text.begin());
  spent += stop - nameEnd;
  return colon && stop < text.size() ? stop : std::string_view::npos;
}

// The end of the value that begins at `start`, as far as it can be read: a string to its closing quote, an object or
// array to its matching bracket, anything else to the next ',', '}', ']' or white space; the end of the text when it
// does not close.
inline std::size_t memberValueEnd(std::string_view text, std::size_t start) {
  if (text[start] == '"' || text[start] == '\'') return std::min(stringLiteralEnd(text, start) + 1, text.size());
  if (text[start] != '[' && text[start] != '{') return std::min(text.find_first_of(",}] \t\r\n", start), text.size());
  std::size_t depth = 0;
  for (std::size_t at = start; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '"' || c == '\'') {
      at = stringLiteralEnd(text, at);
    } else if (c == '[' || c == '{') {
      ++depth;
    } else if ((c == ']' || c == '}') && --depth == 0) {
      return at + 1;
    }
  }
  return text.size();
}

/// A copy of the JSON `text` fit to be shown in a failure, each hidden byte but line feeds replaced by the mask byte,
/// so every position keeps its line and column. From each place that spells one of `secretKeys` (quoted or not, in
/// escapes or either letter case), the rest of that line is hidden, and so is the value that follows it as far as it
/// runs onto later lines. A value of one of `urlKeys` that is a string closed on its line and free of escapes is
/// hidden as `support::urlForMessages` drops its parts; any other value of such a key is hidden from the key to the
/// end of the line and as far as it runs. The text need not be well formed: nothing depends on where the earlier
/// quotes pair up. Linear in the size of the text: a text whose values overlap so much that reading them would cost
/// more is hidden from its first key to its end.
inline std::string maskMemberValues(std::string_view text, std::initializer_list<std::string_view> secretKeys,
                                    std::initializer_list<std::string_view> urlKeys) {
  std::string masked(text);
  const std::size_t budget = 8 * text.size() + 1024;
  std::size_t spent = 0;
  std::size_t firstName = std::string_view::npos;
  std::size_t lineHiddenFrom = 0;
  std::size_t lineHiddenTo = 0;  // [lineHiddenFrom, lineHiddenTo) runs to the end of its line and is hidden
  const auto hideToLineEnd = [&](std::size_t from) {
    if (from >= lineHiddenFrom && from < lineHiddenTo) return;
    lineHiddenFrom = from;
    lineHiddenTo = lineEnd(text, from);
    maskRange(masked, from, lineHiddenTo);
    spent += lineHiddenTo - from;
  };
  const auto hideValueAfter = [&](std::size_t nameEnd) {
    const std::size_t value = memberValueStart(text, nameEnd, spent);
    if (value == std::string_view::npos) return;
    const std::size_t valueEnd = memberValueEnd(text, value);
    maskRange(masked, value, valueEnd);
    spent += valueEnd - value;
  };
  for (std::size_t at = 0; at < text.size() && spent <= budget; ++at) {
    for (const std::string_view key : secretKeys) {
      const std::size_t end = spelledNameEnd(text, at, key);
      if (end == std::string_view::npos) continue;
      firstName = std::min(firstName, at);
      hideToLineEnd(at);
      hideValueAfter(end);
    }
    for (const std::string_view key : urlKeys) {
      const std::size_t end = spelledNameEnd(text, at, key);
      const std::size_t value = end == std::string_view::npos ? end : memberValueStart(text, end, spent);
      if (value == std::string_view::npos) continue;
      firstName = std::min(firstName, at);
      const bool quoted = text[value] == '"';
      const std::size_t close = quoted ? stringLiteralEnd(text, value) : text.size();
      if (quoted) spent += close - value;
      const std::string_view url = text.substr(value + 1, close - value - 1);
      if (close == text.size() || url.find_first_of("\\\n") != std::string_view::npos) {
        hideToLineEnd(end);
        hideValueAfter(end);
        continue;
      }
      // Only ever adds mask bytes: a secret hidden on the same line stays hidden.
      const std::string shown = support::urlMaskedForMessages(url, kMaskByte);
      for (std::size_t index = 0; index < shown.size(); ++index) {
        if (shown[index] == kMaskByte) masked[value + 1 + index] = kMaskByte;
      }
    }
  }
  if (spent > budget) maskRange(masked, firstName, text.size());
  return masked;
}

/// The failure with `code` at the reader's position `failedAt` in `text`, its excerpt taken from `text` with the
/// values of `secretKeys` and `urlKeys` masked.
inline ParserException failureAt(const std::string& text, std::string::const_iterator failedAt, ParseResult code,
                                 const std::string& description, std::initializer_list<std::string_view> secretKeys,
                                 std::initializer_list<std::string_view> urlKeys) {
  if (secretKeys.size() == 0 && urlKeys.size() == 0) {
    return ParserException(text.begin(), failedAt, text.end(), code, description);
  }
  const std::string shown = maskMemberValues(text, secretKeys, urlKeys);
  return ParserException(shown.begin(), shown.begin() + (failedAt - text.begin()), shown.end(), code, description);
}

inline Value parseDocument(const std::string& text, bool allowComments, bool padded,
                           std::initializer_list<std::string_view> secretKeys,
                           std::initializer_list<std::string_view> urlKeys) {
  const auto begin = text.begin();
  const auto end = text.end();
  auto cursor = begin;
  Value result;
  if (padded) skipWhitespace(cursor, end, allowComments);
  const ParseResult code = parseValue(result, cursor, end, allowComments);
  if (padded) skipWhitespace(cursor, end, allowComments);
  if (code != parse_result::success) {
    throw failureAt(text, cursor, code, get_parse_result_description(code), secretKeys, urlKeys);
  }
  if (cursor != end) {
    throw failureAt(text, cursor, parse_result::success, "Parse incomplete", secretKeys, urlKeys);
  }
  return result;
}

}  // namespace detail

/// The value of a whole JSON text; white space (and comments when allowed) may surround it.
/// Throws `ParserException` for malformed text or text left after the value; its excerpt hides the values of the
/// members named in `secretKeys` and the userinfo, query and fragment of those named in `urlKeys`, with line and
/// column unchanged (see `detail::maskMemberValues`).
inline Value parse(const std::string& text, bool allowComments, std::initializer_list<std::string_view> secretKeys = {},
                   std::initializer_list<std::string_view> urlKeys = {}) {
  return detail::parseDocument(text, allowComments, true, secretKeys, urlKeys);
}

/// Like `parse`, but the value must begin at the first byte and end at the last byte of the text.
inline Value parseUnpadded(const std::string& text, bool allowComments,
                           std::initializer_list<std::string_view> secretKeys = {},
                           std::initializer_list<std::string_view> urlKeys = {}) {
  return detail::parseDocument(text, allowComments, false, secretKeys, urlKeys);
}

}  // namespace foundation::json
