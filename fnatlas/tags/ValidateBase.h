#pragma once

#include <cstdint>
#include <string>

namespace fnatlas {

/// One tag argument as handed to a validator.
struct TagArgument {
  /// The argument text, surrounding quotes already removed.
  const std::string& value;
  /// The 0-based position of the argument among the arguments of its tag occurrence.
  std::uint64_t index;
};

/// Checks one tag argument against a rule and explains the rule after a refusal.
class ValidateBase {
 public:
  virtual ~ValidateBase() = default;

  /// True when the argument passes; a validator may remember what failed.
  virtual bool validate(const TagArgument& argument) = 0;

  /// The explanation of the most recent refusal; read only after validate returned false.
  virtual std::string expectedText() = 0;
};

}  // namespace fnatlas
