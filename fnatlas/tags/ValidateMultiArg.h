#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fnatlas/tags/ValidateBase.h"

namespace fnatlas {

/// Applies one validator per argument position; positions beyond the list pass unexamined.
class ValidateMultiArg final : public ValidateBase {
 public:
  /// Element i validates the argument at position i.
  explicit ValidateMultiArg(std::vector<std::shared_ptr<ValidateBase>> validators);

  bool validate(const TagArgument& argument) override;
  /// The explanation of the validator at the first position that failed; empty when none failed.
  std::string expectedText() override;

 private:
  std::vector<std::shared_ptr<ValidateBase>> validators;
  std::optional<std::uint64_t> failedIndex;
};

}  // namespace fnatlas
