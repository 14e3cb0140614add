#pragma once

#include <string>

namespace fnatlas {

/// The text without leading and trailing space, tab, line feed, vertical tab, form feed and carriage return.
std::string trimWhitespace(const std::string& text);

}  // namespace fnatlas
