#pragma once

#include <string>
#include <vector>

#include "fnatlas/tags/ValidateBase.h"

namespace fnatlas {

/// Accepts an argument equal to one of the allowed values when both are lower-cased; an empty list accepts nothing.
class ValidateStringIgnoreCase final : public ValidateBase {
 public:
  explicit ValidateStringIgnoreCase(std::vector<std::string> allowedValues);

  bool validate(const TagArgument& argument) override;
  /// The allowed values as stored, joined with ", ", followed by " (case ignored)".
  std::string expectedText() override;

 private:
  std::vector<std::string> allowedValues;
};

}  // namespace fnatlas
