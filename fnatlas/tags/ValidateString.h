#pragma once

#include <set>
#include <string>

#include "fnatlas/tags/ValidateBase.h"

namespace fnatlas {

/// Accepts an argument that is one of the allowed values (case-sensitive); an empty set accepts everything.
class ValidateString final : public ValidateBase {
 public:
  /// Takes the allowed values; the caller's set is left empty.
  explicit ValidateString(std::set<std::string>&& allowedValues);

  bool validate(const TagArgument& argument) override;
  /// "The expected arguments are: \n" and the allowed values in sorted order, joined with ", ".
  std::string expectedText() override;

 private:
  std::set<std::string> allowedValues;
};

}  // namespace fnatlas
