#include "fnatlas/tags/ValidateStringIgnoreCase.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "fnatlas/tags/detail/ExpectedArguments.h"

namespace fnatlas {
namespace {

std::string toLower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
  return text;
}

}  // namespace

ValidateStringIgnoreCase::ValidateStringIgnoreCase(std::vector<std::string> allowed)
    : allowedValues(std::move(allowed)) {}

bool ValidateStringIgnoreCase::validate(const TagArgument& argument) {
  const std::string value = toLower(argument.value);
  return std::any_of(allowedValues.begin(), allowedValues.end(),
                     [&](const std::string& allowed) { return toLower(allowed) == value; });
}

std::string ValidateStringIgnoreCase::expectedText() {
  return detail::listExpectedArguments(allowedValues) + " (case ignored)";
}

}  // namespace fnatlas
