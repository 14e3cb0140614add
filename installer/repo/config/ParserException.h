#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <string>
#include <tuple>

#include "qvfoundation_json/ParseResult.h"

namespace foundation::json {

/// Where a failure lies in a text: line and column (from 1, in bytes), the part of the failing line
/// around it, and the index of the failure position within that part.
struct LocationInfo {
  std::uint64_t line;
  std::uint64_t column;
  std::string excerpt;
  std::uint64_t caret;
};

/// Line, column, excerpt and caret of position `pos` in the text [begin, end); the excerpt reaches
/// at most 80 bytes to either side and never past the end of the line.
template <class Iterator>
std::tuple<std::uint64_t, std::uint64_t, std::string, std::uint64_t> get_location_info(Iterator begin, Iterator pos,
                                                                                       Iterator end) {
  constexpr std::ptrdiff_t kReach = 80;
  const std::uint64_t line = 1 + static_cast<std::uint64_t>(std::count(begin, pos, '\n'));
  Iterator lineStart = pos;
  while (lineStart != begin && *std::prev(lineStart) != '\n') {
    --lineStart;
  }
  const std::ptrdiff_t before = std::min<std::ptrdiff_t>(std::distance(lineStart, pos), kReach);
  const std::ptrdiff_t after = std::min<std::ptrdiff_t>(std::distance(pos, end), kReach);
  const Iterator excerptBegin = std::prev(pos, before);
  const Iterator excerptLimit = std::next(pos, after);
  const Iterator excerptEnd = std::find(excerptBegin, excerptLimit, '\n');
  return {line, static_cast<std::uint64_t>(std::distance(lineStart, pos)) + 1, std::string(excerptBegin, excerptEnd),
          static_cast<std::uint64_t>(before)};
}

namespace detail {

/// The message of a parser failure from its code, description and location.
inline std::string formatParserMessage(ParseResult code, const std::string& description, const LocationInfo& where) {
  std::string number = std::to_string(code);
  if (number.size() < 4) {
    number.insert(0, 4 - number.size(), '0');
  }
  return "JSON ParserException (E" + number + "): " + description + " (Line " + std::to_string(where.line) +
         ", Column " + std::to_string(where.column) + ")\n\t" + where.excerpt + "\n\t" + std::string(where.caret, ' ') +
         "^";
}

template <class Iterator>
LocationInfo makeLocationInfo(Iterator begin, Iterator pos, Iterator end) {
  auto [line, column, excerpt, caret] = get_location_info(begin, pos, end);
  return LocationInfo{line, column, std::move(excerpt), caret};
}

}  // namespace detail

/// The message of a failure with `code` at `pos` in the text [begin, end): code, description,
/// line and column, then the excerpt with a caret under the failure position.
template <class Iterator>
std::string format_message(Iterator begin, Iterator pos, Iterator end, ParseResult code,
                           const std::string& description) {
  return detail::formatParserMessage(code, description, detail::makeLocationInfo(begin, pos, end));
}

/// The one failure of the JSON text reader: its code and where in the text it happened.
class __attribute__((visibility("default"))) ParserException : public std::runtime_error {
 public:
  /// A failure with `code` at `pos` in the text [begin, end), described by `description`.
  template <class Iterator>
  ParserException(Iterator begin, Iterator pos, Iterator end, ParseResult code, const std::string& description)
      : ParserException(code, static_cast<std::uint64_t>(std::distance(begin, pos)), description,
                        detail::makeLocationInfo(begin, pos, end)) {}

  /// The reader's code; 0 when text was left after the value.
  ParseResult code() const noexcept { return m_code; }
  /// Bytes from the start of the text to the failure position.
  std::uint64_t offset() const noexcept { return m_offset; }
  /// Line of the failure, from 1.
  std::uint64_t line() const noexcept { return m_line; }
  /// Column of the failure in bytes, from 1.
  std::uint64_t column() const noexcept { return m_column; }
  /// Index of the failure position within the excerpt.
  std::uint64_t caret() const noexcept { return m_caret; }
  /// The part of the failing line around the failure position.
  const std::string& excerpt() const noexcept { return m_excerpt; }

 private:
  ParserException(ParseResult code, std::uint64_t offset, const std::string& description, LocationInfo where)
      : std::runtime_error(detail::formatParserMessage(code, description, where)),
        m_code(code),
        m_offset(offset),
        m_line(where.line),
        m_column(where.column),
        m_caret(where.caret),
        m_excerpt(std::move(where.excerpt)) {}

  ParseResult m_code;
  std::uint64_t m_offset;
  std::uint64_t m_line;
  std::uint64_t m_column;
  std::uint64_t m_caret;
  std::string m_excerpt;
};

}  // namespace foundation::json
