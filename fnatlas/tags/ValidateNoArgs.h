/*
 * Declares a validator for callers that must pass one but have no rule to apply.
 */
#pragma once

#include "fnatlas/tags/ValidateBase.h"

namespace fnatlas {

/// Accepts every argument.
class ValidateNoArgs final : public ValidateBase {
 public:
  bool validate(const TagArgument& argument) override;
  std::string expectedText() override;
};

}  // namespace fnatlas
