/*
 * Implements the validator that refuses nothing, so its explanation is empty.
 */
#include "fnatlas/tags/ValidateNoArgs.h"

namespace fnatlas {

bool ValidateNoArgs::validate(const TagArgument&) { return true; }

std::string ValidateNoArgs::expectedText() { return {}; }

}  // namespace fnatlas
