/*
 * Translates prefix format values to option names and back by linear search of one shared table.
 */
#include "calltrace/detail/tracer_format.h"

#include "calltrace/tracer.h"

#include <array>
#include <utility>

namespace qk::tracer {
namespace {

constexpr std::array<std::pair<int, std::string_view>, 5> kFormats{{
    {format_inherited, "inherited"},
    {format_terse, "terse"},
    {format_normal, "normal"},
    {format_file, "file"},
    {format_file_and_line, "file_and_line"},
}};

}  // namespace

std::string_view format_name(int format) {
  // The table holds this value so that "inherited" can be parsed, but it has no printed name, so
  // that round trip yields empty text.
  if (format == format_inherited) return {};
  for (const auto& [value, name] : kFormats) {
    if (value == format) return name;
  }
  return {};
}

std::optional<int> format_from_name(std::string_view name) {
  for (const auto& [value, text] : kFormats) {
    if (text == name) return value;
  }
  return std::nullopt;
}

}  // namespace qk::tracer
