#pragma once

#include <regex>
#include <string>

#include "fnatlas/tags/ValidateBase.h"

namespace fnatlas {

/// Accepts an argument that matches a regular expression as a whole.
class ValidatePattern final : public ValidateBase {
 public:
  /// `pattern` uses the ECMAScript grammar; `explanation` is the text shown after a refusal.
  ValidatePattern(std::regex pattern, std::string explanation);

  bool validate(const TagArgument& argument) override;
  std::string expectedText() override;

 private:
  std::regex pattern;
  std::string explanation;
};

}  // namespace fnatlas
