/*
 * Validates a platform text against a fixed list of codes and keeps it in lower case, so later
 * comparisons are plain string comparisons.
 */
#include "installer/pkgtools/Platform.h"

#include <algorithm>
#include <array>

#include "installer/pkgtools/PlatformException.h"
#include "qvi18n/i18n.h"
#include "support/AsciiCase.h"

namespace install::kpm {
namespace {

const std::array<std::string, 4> kPlatformCodes = {"win64", "tuxamd64", "osxarm64", "linux-arm-64"};

}  // namespace

// The text is lowered before it is checked, because isValidPlatform compares exactly: 'Win64' is
// stored as 'win64' and passes. The exception gets the caller's spelling, not the lowered one.
Platform::Platform(const std::string& text) : m_platform(support::asciiLowerCase(text)) {
  if (!isValidPlatform(m_platform)) {
    throw install::pkgtools::UnrecognizedPlatform("Unrecognized Platform", text);
  }
}

Platform::Platform(const std::u16string& text) : Platform(fl::i18n::ustring_to_utf8(text)) {}

bool Platform::isValidPlatform(const std::string& text) const {
  return std::find(kPlatformCodes.begin(), kPlatformCodes.end(), text) != kPlatformCodes.end();
}

std::string Platform::asString() const { return m_platform; }

std::u16string Platform::asUString() const { return fl::i18n::utf8_to_ustring(m_platform); }

bool Platform::operator==(const Platform& other) const { return m_platform == other.m_platform; }

bool Platform::operator!=(const Platform& other) const { return !(*this == other); }

}  // namespace install::kpm
