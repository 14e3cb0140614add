/*
 * Turns a release text into year, half-year suffix and optional update level, and prints these
 * back. Parsing runs in a fixed order: matchReleaseText splits the text, readUpdateLevel
 * interprets the tail, and the constructor then checks the oldest supported release before it
 * fills the members. A wrong shape or a too old release throws, while an unreadable update level
 * costs only a warning on standard error. The constructors that take numbers skip all of this.
 */
#include "installer/pkgtools/KORVENRelease.h"

#include <exception>
#include <iostream>
#include <utility>

#include "installer/pkgtools/ReleaseException.h"
#include "installer/pkgtools/detail/InvalidUpdateLevelSyntax.h"
#include "qvi18n/i18n.h"
#include "qvinstall_telq/DiagnosticsData.h"

namespace install::kpm {
namespace {

// The parts of a text that reads, as a whole, R or r; four digits, the first 1 to 9; a, A, b or B; and a tail
// without line feeds or carriage returns.
struct ReleaseText {
  std::string yearDigits;
  char suffixLetter;
  std::string tail;
};

// Matched by hand rather than with std::regex, whose recursive matcher overflows the stack on long tails.
std::optional<ReleaseText> matchReleaseText(const std::string& text) {
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  // The size test comes first, so the indexing up to text[5] stays inside the text; six
  // characters, as in 'R2024a', are the shortest match.
  if (text.size() < 6 || (text[0] != 'R' && text[0] != 'r') || text[1] < '1' || text[1] > '9' || !isDigit(text[2]) ||
      !isDigit(text[3]) || !isDigit(text[4])) {
    return std::nullopt;
  }
  const char suffixLetter = text[5];
  if (suffixLetter != 'a' && suffixLetter != 'A' && suffixLetter != 'b' && suffixLetter != 'B') {
    return std::nullopt;
  }
  std::string tail = text.substr(6);
  if (tail.find_first_of("\n\r") != std::string::npos) {
    return std::nullopt;
  }
  return ReleaseText{text.substr(1, 4), suffixLetter, std::move(tail)};
}

void writeWarning(const resource_core::BaseMsgID& message) {
  std::cerr << fl::i18n::ustring_to_utf8(fl::i18n::MessageCatalog::get_message(message)) << '\n';
}

void warnInvalidUpdateLevelSyntax(const std::string& releaseWithoutTail) {
  writeWarning(::kpm::messages::InvalidUpdateLevelSyntax(releaseWithoutTail));
}

bool isSuffixB(char letter) { return letter == 'b' || letter == 'B'; }

// Reads the update level after the 'U' of the tail. Any failure after the number is read keeps the level reached
// so far and is answered with the syntax warning.
std::optional<int> readUpdateLevel(const std::string& digits, int year, char suffixLetter, bool validateUpdateLevel,
                                   const std::string& releaseWithoutTail) {
  std::optional<int> level;
  try {
    // std::stoi stops at the first character that is not part of the number, so '5x' reads as 5,
    // and it throws when there is no number or it does not fit an int.
    level = std::stoi(digits);
  } catch (const std::exception&) {
    warnInvalidUpdateLevelSyntax(releaseWithoutTail);
    return std::nullopt;
  }
  if (!validateUpdateLevel) {
    return level;
  }
  try {
    // R2021b is the first release that keeps its level: 2021 with 'a' loses it, 2021 with 'b' and
    // later years do not.
    if (year < 2021 || (year == 2021 && !isSuffixB(suffixLetter))) {
      level.reset();
      writeWarning(resource_core::BaseMsgID("kpm:messages", "UnsupportedUpdateLevel", 0));
    }
    // Reported even when the level was just reset, and as the text after the 'U' rather than the
    // parsed number.
    install::telq::DiagnosticsData().add(install::telq::SessionDataKey::RequestedUpdateLevel,
                                         foundation::json::Value(digits));
  } catch (const std::exception&) {
    warnInvalidUpdateLevelSyntax(releaseWithoutTail);
  }
  return level;
}

}  // namespace

KORVENRelease::KORVENRelease(int year, ReleaseSuffix suffix) : KORVENRelease(year, suffix, std::nullopt) {}

KORVENRelease::KORVENRelease(int year, ReleaseSuffix suffix, std::optional<int> updateLevel)
    : m_year(year), m_suffix(suffix), m_updateLevel(updateLevel) {}

KORVENRelease::KORVENRelease(const std::string& text) : KORVENRelease(text, false) {}

KORVENRelease::KORVENRelease(const std::string& text, bool validateUpdateLevel) {
  const std::optional<ReleaseText> parts = matchReleaseText(text);
  if (!parts) {
    throw install::pkgtools::InvalidRelease("Invalid KORVEN Release", text);
  }
  const auto& [yearDigits, suffixLetter, tail] = *parts;
  const int year = std::stoi(yearDigits);
  // Used only in warnings; the suffix letter keeps the case it was typed in, so 'r2023BUx' is
  // reported as 'R2023B'.
  const std::string releaseWithoutTail = "R" + yearDigits + suffixLetter;

  std::optional<int> level;
  // An empty tail, 'Default' and 'Latest' mean no level and no warning; case matters, so 'latest'
  // ends in the warning.
  if (!tail.empty() && tail != "Default" && tail != "Latest") {
    if (tail.size() < 2 || (tail.front() != 'U' && tail.front() != 'u')) {
      warnInvalidUpdateLevelSyntax(releaseWithoutTail);
    } else {
      level = readUpdateLevel(tail.substr(1), year, suffixLetter, validateUpdateLevel, releaseWithoutTail);
    }
  }

  const bool suffixB = isSuffixB(suffixLetter);
  // This check comes after the tail is read, so 'R2016aUx' first warns and then throws. The limit
  // depends on the suffix: R2017b passes, R2017a does not.
  if (year < (suffixB ? 2017 : 2018)) {
    throw install::pkgtools::UnsupportedRelease("No candidate found for given KORVEN release", text);
  }
  m_year = year;
  m_suffix = suffixB ? ReleaseSuffix::b : ReleaseSuffix::a;
  m_updateLevel = level;
}

int KORVENRelease::year() const { return m_year; }

ReleaseSuffix KORVENRelease::suffix() const { return m_suffix; }

std::optional<int> KORVENRelease::updateLevel() const { return m_updateLevel; }

std::string KORVENRelease::asString() const {
  return "R" + std::to_string(m_year) + (m_suffix == ReleaseSuffix::a ? "a" : "b");
}

std::u16string KORVENRelease::asUString() const { return fl::i18n::to_ustring(asString()); }

std::string KORVENRelease::asStringFullInfo() const {
  std::string text = asString();
  // A level of -1 prints like an absent one, yet operator== tells the two apart.
  if (m_updateLevel && *m_updateLevel != -1) {
    text += "U" + std::to_string(*m_updateLevel);
  }
  return text;
}

bool KORVENRelease::operator==(KORVENRelease other) const {
  return m_year == other.m_year && m_suffix == other.m_suffix && m_updateLevel == other.m_updateLevel;
}

bool KORVENRelease::operator!=(const KORVENRelease& other) const { return !(*this == other); }

}  // namespace install::kpm
