#pragma once

#include <optional>
#include <string>

#include "installer/pkgtools/pkgtools_export.h"

namespace install::kpm {

/// Half-year of a release.
enum class ReleaseSuffix : int { a = 0, b = 1 };

/// A product release: a year, a half-year suffix and an optional update level, printed as 'R2024a' or 'R2023bU5'.
class PKGTOOLS_EXPORT KORVENRelease {
 public:
  /// The release `year` and `suffix` without an update level; nothing is checked.
  KORVENRelease(int year, ReleaseSuffix suffix);
  /// The three values stored unchanged; nothing is checked.
  KORVENRelease(int year, ReleaseSuffix suffix, std::optional<int> updateLevel);
  /// Parses `text` without validating the update level; see the two-argument form.
  explicit KORVENRelease(const std::string& text);
  /// Parses a text such as 'R2024a', 'r2023BU5' or 'R2023bLatest'. Throws install::pkgtools::InvalidRelease for a
  /// text that is not a release and install::pkgtools::UnsupportedRelease for one before R2017b or R2018a. An
  /// unreadable update level, or with `validateUpdateLevel` one before R2021b, is dropped with a warning on
  /// standard error; with `validateUpdateLevel` a read update level is reported to telemetry.
  KORVENRelease(const std::string& text, bool validateUpdateLevel);

  /// The release year.
  int year() const;
  /// The half-year suffix.
  ReleaseSuffix suffix() const;
  /// The update level, if one was given.
  std::optional<int> updateLevel() const;

  /// 'R', the year and the suffix letter, without the update level.
  std::string asString() const;
  /// `asString` as UTF-16.
  std::u16string asUString() const;
  /// `asString` followed by 'U' and the update level when it is present and not -1.
  std::string asStringFullInfo() const;

  /// Year, suffix and update level are equal (an absent update level equals only an absent one).
  bool operator==(KORVENRelease other) const;
  /// Negation of `operator==`.
  bool operator!=(const KORVENRelease& other) const;

 private:
  int m_year;
  ReleaseSuffix m_suffix;
  std::optional<int> m_updateLevel;
};

}  // namespace install::kpm
