#pragma once

#include <string>

#include "installer/pkgtools/pkgtools_export.h"

namespace install::kpm {

/// A target platform: one of "win64", "tuxamd64", "osxarm64" and "linux-arm-64", always in lower case.
class PKGTOOLS_EXPORT Platform {
 public:
  /// The platform named by `text` in any letter case; throws install::pkgtools::UnrecognizedPlatform (with `text`
  /// unchanged) for any other text. White space is not trimmed.
  explicit Platform(const std::string& text);
  /// The platform named by UTF-16 `text`, converted to UTF-8 first.
  explicit Platform(const std::u16string& text);

  /// True when `text` is exactly one of the four codes (case-sensitive).
  bool isValidPlatform(const std::string& text) const;

  /// The platform code.
  std::string asString() const;
  /// The platform code as UTF-16.
  std::u16string asUString() const;

  /// The codes are equal.
  bool operator==(const Platform& other) const;
  /// Negation of `operator==`.
  bool operator!=(const Platform& other) const;

 private:
  std::string m_platform;
};

}  // namespace install::kpm
