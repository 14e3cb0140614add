#include "fnatlas/tags/ValidateStringIgnoreCase.h"

#include <algorithm>
#include <utility>

#include "fnatlas/base/ToLowerCase.h"
#include "fnatlas/tags/detail/ExpectedArguments.h"

namespace fnatlas {

ValidateStringIgnoreCase::ValidateStringIgnoreCase(std::vector<std::string> allowed)
    : allowedValues(std::move(allowed)) {}

bool ValidateStringIgnoreCase::validate(const TagArgument& argument) {
  const std::string value = toLowerCase(argument.value);
  return std::any_of(allowedValues.begin(), allowedValues.end(),
                     [&](const std::string& allowed) { return toLowerCase(allowed) == value; });
}

std::string ValidateStringIgnoreCase::expectedText() {
  return detail::listExpectedArguments(allowedValues) + " (case ignored)";
}

}  // namespace fnatlas
