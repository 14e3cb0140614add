/*
 * Searches a path for the first forbidden character and keeps it for the explanation.
 */
#include "fnatlas/tags/ValidatePath.h"

#include <utility>

namespace fnatlas {

ValidatePath::ValidatePath(std::string invalid) : invalidCharacters(std::move(invalid)) {}

bool ValidatePath::validate(const TagArgument& argument) {
  const std::string::size_type position = argument.value.find_first_of(invalidCharacters);
  if (position == std::string::npos) {
    return true;
  }
  // With "*?" as the forbidden set, "a?b*" stores '?', the first hit in the path, not in the set.
  invalidCharacter = argument.value[position];
  return false;
}

std::string ValidatePath::expectedText() {
  std::string text = "The path contains the invalid character: '";
  if (invalidCharacter) {
    text += *invalidCharacter;
  }
  return text + "'.";
}

}  // namespace fnatlas
