/*
 * Routes each argument to the validator at its position and remembers the first position that
 * refused, so that the explanation can later be fetched from that same validator.
 */
#include "fnatlas/tags/ValidateMultiArg.h"

#include <utility>

namespace fnatlas {

ValidateMultiArg::ValidateMultiArg(std::vector<std::shared_ptr<ValidateBase>> positionValidators)
    : validators(std::move(positionValidators)) {}

bool ValidateMultiArg::validate(const TagArgument& argument) {
  // A null entry in the list also means that the position is not checked.
  if (argument.index >= validators.size() || !validators[argument.index]) {
    return true;
  }
  const bool accepted = validators[argument.index]->validate(argument);
  if (!accepted && !failedIndex) {
    failedIndex = argument.index;
  }
  return accepted;
}

std::string ValidateMultiArg::expectedText() {
  return failedIndex ? validators[*failedIndex]->expectedText() : std::string();
}

}  // namespace fnatlas
