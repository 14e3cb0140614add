/*
 * Compares an argument with a list of allowed values after lower-casing both sides, while the list
 * keeps its original spelling for the explanation.
 */
#include "fnatlas/tags/ValidateStringIgnoreCase.h"

#include <algorithm>
#include <utility>

#include "fnatlas/tags/detail/ExpectedArguments.h"
#include "support/AsciiCase.h"

namespace fnatlas {

ValidateStringIgnoreCase::ValidateStringIgnoreCase(std::vector<std::string> allowed)
    : allowedValues(std::move(allowed)) {}

bool ValidateStringIgnoreCase::validate(const TagArgument& argument) {
  // The argument is lowered once, outside the loop; with "Public" allowed, "PUBLIC" and "public"
  // both match.
  const std::string value = support::asciiLowerCase(argument.value);
  return std::any_of(allowedValues.begin(), allowedValues.end(),
                     [&](const std::string& allowed) { return support::asciiLowerCase(allowed) == value; });
}

std::string ValidateStringIgnoreCase::expectedText() {
  return detail::listExpectedArguments(allowedValues) + " (case ignored)";
}

}  // namespace fnatlas
