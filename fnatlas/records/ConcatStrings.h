#pragma once

#include <string>
#include <string_view>

namespace fnatlas {

/// `text` with every occurrence of `placeholder` replaced by `value`, followed by one line break.
///
/// The search resumes behind each inserted value, so a value containing the placeholder is not expanded again.
std::string concatStrings(std::string text, std::string_view placeholder, std::string_view value);

}  // namespace fnatlas
