#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace support::testing {

/// `unit` written `count` times.
std::string repeated(std::string_view unit, std::size_t count);

/// `depth` nested elements `<a>`, closed.
std::string nestedElements(std::size_t depth);

/// `count` attributes `a0=''`, `a1=''`, ... on self-closing elements `name` of `perElement` attributes each.
std::string elementsWithAttributes(std::string_view name, std::size_t count, std::size_t perElement);

}  // namespace support::testing
