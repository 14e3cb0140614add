/*
 * Stands in for desktop shortcuts on a platform without them: the constructor stores the
 * shortcut's settings, while running and undoing the command only query the options and discard
 * the answer. The wrapper that would create a shortcut has an empty body, so neither direction
 * changes the desktop.
 */
#include "registration/commands/CreateDesktopShortcuts.h"

#include "qvinstall_cpputil/cpputil.h"

namespace registration::commands {

CreateDesktopShortcuts::CreateDesktopShortcuts(const registration::utility::Options& options,
                                               const std::u16string& shortcutName, const std::u16string& targetPath,
                                               const std::u16string& arguments, const std::u16string& workingFolder,
                                               bool allUsers, bool replaceExisting, const std::u16string& iconPath)
    : m_options(options),
      m_shortcutName(shortcutName),
      m_targetPath(targetPath),
      m_arguments(arguments),
      m_workingFolder(workingFolder),
      m_allUsers(allUsers),
      m_replaceExisting(replaceExisting),
      m_iconPath(iconPath) {}

CreateDesktopShortcuts::~CreateDesktopShortcuts() = default;

void CreateDesktopShortcuts::execute() const {
  // When operating-system steps are skipped, execute returns before it even asks for the shortcut
  // choice.
  if (m_options.getSkipOSCommands()) {
    return;
  }
  // The choice matters only where shortcuts exist.
  static_cast<void>(m_options.getIsDesktopShortcutSelected());
}

// Unlike execute, this asks for the choice without checking the skip flag first; there is nothing
// to remove, because execute creates nothing.
void CreateDesktopShortcuts::undo() const { static_cast<void>(m_options.getIsDesktopShortcutSelected()); }

void CreateDesktopShortcuts::createDesktopShortcutWrapper(const wchar_t*, const wchar_t*, const wchar_t*,
                                                          const wchar_t*, const wchar_t*, const wchar_t*, bool,
                                                          bool) const {}

void CreateDesktopShortcuts::log_message(const std::u16string& message) const {
  install::cpputil::logger::append_message(message);
}

}  // namespace registration::commands
