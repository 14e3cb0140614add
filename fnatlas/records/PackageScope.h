#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

namespace fnatlas {

/// How visible a builtin or a macro-registered function is relative to its package.
enum class PackageScope : std::int32_t {
  NotProvided = 0,
  Public = 1,
  Private = 2,
  LegacyPath = 3,
};

/// Writes the printed name ("NotProvided", "Public", "Private", "LegacyPath").
std::ostream& operator<<(std::ostream& out, PackageScope scope);

/// The printed name of the scope; "unknown PackageScope" for a value outside the four.
const std::string& toString(PackageScope scope);

/// The scope named by `text` in any letter case; throws std::invalid_argument (message: the text as given)
/// for any other text and for "NotProvided".
PackageScope parsePackageScope(const std::string& text);

}  // namespace fnatlas
