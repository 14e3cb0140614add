/*
 * Delegates the check to a ready-made regular expression; regex_match needs the whole argument to
 * fit, so trailing text is refused even without a closing anchor.
 */
#include "fnatlas/tags/ValidatePattern.h"

#include <utility>

namespace fnatlas {

ValidatePattern::ValidatePattern(std::regex expression, std::string text)
    : pattern(std::move(expression)), explanation(std::move(text)) {}

bool ValidatePattern::validate(const TagArgument& argument) { return std::regex_match(argument.value, pattern); }

std::string ValidatePattern::expectedText() { return explanation; }

}  // namespace fnatlas
