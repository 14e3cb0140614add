/*
 * Answers typed questions about the installer's settings from a single map of strings. Each getter
 * passes its fixed key to one of two private helpers, which look it up on every call and either
 * convert the text or compare it.
 */
#include "qvregistration_utility/Options.h"

#include "qvi18n/i18n.h"

namespace registration::utility {

Options::Options() = default;
Options::Options(std::map<std::string, std::string> values) : m_values(std::move(values)) {}
Options::Options(const Options&) = default;
Options& Options::operator=(const Options&) = default;
Options::~Options() = default;

// Converts anew on each call and returns by value. A missing key and an empty value give the same
// result.
std::u16string Options::text(const char* key) const {
  const auto found = m_values.find(key);
  return found == m_values.end() ? std::u16string() : fl::i18n::utf8_to_ustring(found->second);
}

// The comparison is exact: "True", "yes" or "1 " with a trailing space count as false, just like a
// missing key.
bool Options::flag(const char* key) const {
  const auto found = m_values.find(key);
  return found != m_values.end() && (found->second == "true" || found->second == "1");
}

std::u16string Options::getSupportPackageRoot() const { return text(Keys::supportPackageRoot); }
std::u16string Options::getKORVENRoot() const { return text(Keys::korvenRoot); }
std::u16string Options::getMicroServiceInstallRoot() const { return text(Keys::microServiceInstallRoot); }
std::u16string Options::getSymlinkPath() const { return text(Keys::symlinkPath); }
std::u16string Options::getSessionKey() const { return text(Keys::sessionKey); }
bool Options::getSkipOSCommands() const { return flag(Keys::skipOSCommands); }
bool Options::getIsDesktopShortcutSelected() const { return flag(Keys::desktopShortcutSelected); }
bool Options::getIsStartMenuShortcutSelected() const { return flag(Keys::startMenuShortcutSelected); }
bool Options::getCreateStartupAcceleratorTaskSelected() const { return flag(Keys::startupAcceleratorTaskSelected); }
bool Options::isZRBEnabled() const { return flag(Keys::zrbEnabled); }
bool Options::shouldRunKORVENTELQ() const { return flag(Keys::runKorvenTelq); }
bool Options::isImproveKorvenSelected() const { return flag(Keys::improveKorvenSelected); }

}  // namespace registration::utility
