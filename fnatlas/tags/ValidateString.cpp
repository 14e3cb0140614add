/*
 * Checks membership in a fixed set of strings, which also supplies the explanation.
 */
#include "fnatlas/tags/ValidateString.h"

#include <utility>

#include "fnatlas/tags/detail/ExpectedArguments.h"

namespace fnatlas {

// A moved-from set has unspecified contents, so clear() is what guarantees the caller an empty
// one.
ValidateString::ValidateString(std::set<std::string>&& allowed) : allowedValues(std::move(allowed)) { allowed.clear(); }

bool ValidateString::validate(const TagArgument& argument) {
  return allowedValues.empty() || allowedValues.contains(argument.value);
}

std::string ValidateString::expectedText() { return detail::listExpectedArguments(allowedValues); }

}  // namespace fnatlas
