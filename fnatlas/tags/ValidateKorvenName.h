#pragma once

#include <string>

#include "fnatlas/tags/ValidateBase.h"

namespace fnatlas {

/// Accepts a valid builtin function name: '.'-separated parts of at most 2048 characters each.
class ValidateKorvenName final : public ValidateBase {
 public:
  ValidateKorvenName() = default;

  bool validate(const TagArgument& argument) override;
  /// The reasons found by the last validate; empty after a successful one.
  std::string expectedText() override;

 private:
  std::string text = "The expected argument is NOT a valid KORVEN name.\n";
};

}  // namespace fnatlas
