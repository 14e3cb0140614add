#pragma once

#include <optional>
#include <string_view>

namespace qk::tracer {

/// Name of a prefix format value ("terse", "normal", "file", "file_and_line"); empty for inherited
/// and for values outside the table.
std::string_view format_name(int format);

/// Format value of an option's format text ("inherited" to "file_and_line"), or nothing when unknown.
std::optional<int> format_from_name(std::string_view name);

}  // namespace qk::tracer
