#pragma once

#include <cstdint>
#include <sstream>
#include <string>

#include "fnatlas/tags/ValidateBase.h"

namespace fnatlas {

/// Accepts an argument that begins with a signed 32-bit decimal integer within [minimum, maximum].
class ValidateNumbers final : public ValidateBase {
 public:
  ValidateNumbers(std::int32_t minimum, std::uint32_t maximum);

  bool validate(const TagArgument& argument) override;
  /// Every conversion failure seen so far, then the allowed range; each call appends the range line again.
  std::string expectedText() override;

 private:
  std::int32_t minimum;
  std::uint32_t maximum;
  std::ostringstream diagnostics;
};

}  // namespace fnatlas
