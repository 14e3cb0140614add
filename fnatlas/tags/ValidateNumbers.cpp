#include "fnatlas/tags/ValidateNumbers.h"

#include <charconv>
#include <string_view>
#include <system_error>

namespace fnatlas {

ValidateNumbers::ValidateNumbers(std::int32_t min, std::uint32_t max) : minimum(min), maximum(max) {}

bool ValidateNumbers::validate(const TagArgument& argument) {
  const std::string& text = argument.value;
  std::int32_t number = 0;
  // from_chars reads an optional '-' and decimal digits, no '+' and no blanks; what follows is ignored.
  const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), number, 10);
  if (error != std::errc()) {
    // No number: show the whole value; out of range: show what follows the digits.
    const char* shown = error == std::errc::result_out_of_range ? stop : text.data();
    diagnostics << "Unsupported argument type found: "
                << std::string_view(shown, static_cast<std::size_t>(text.data() + text.size() - shown)) << ".\n";
    return false;
  }
  const std::int64_t value = number;
  return value >= minimum && value <= static_cast<std::int64_t>(maximum);
}

std::string ValidateNumbers::expectedText() {
  diagnostics << "The expected values must be in the range [" << minimum << ", " << maximum << "]\n";
  return diagnostics.str();
}

}  // namespace fnatlas
