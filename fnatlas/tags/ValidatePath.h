#pragma once

#include <optional>
#include <string>

#include "fnatlas/tags/ValidateBase.h"

namespace fnatlas {

/// Accepts a path that contains none of a set of invalid characters.
class ValidatePath final : public ValidateBase {
 public:
  /// `invalidCharacters` holds every character that may not occur; empty means any path passes.
  explicit ValidatePath(std::string invalidCharacters);

  bool validate(const TagArgument& argument) override;
  /// Names the offending character of the last refusal.
  std::string expectedText() override;

 private:
  std::string invalidCharacters;
  std::optional<char> invalidCharacter;
};

}  // namespace fnatlas
