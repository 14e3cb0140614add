/*
 * Keeps the start-menu shortcut step in place on a platform that has no start menu to fill.
 * Running it checks the skip flag and then reads the user's choice without acting on it, and the
 * creating wrapper is an empty body that neither direction calls.
 */
#include "registration/commands/CreateStartMenuShortcuts.h"

#include "qvinstall_cpputil/cpputil.h"

namespace registration::commands {

// The icon path is taken by value and moved into its member, so a caller that passes a temporary
// avoids a second copy; the other texts are copied from references.
CreateStartMenuShortcuts::CreateStartMenuShortcuts(const registration::utility::Options& options,
                                                   const std::u16string& shortcutName, const std::u16string& targetPath,
                                                   const std::u16string& arguments, const std::u16string& workingFolder,
                                                   const std::u16string& menuFolder, bool allUsers,
                                                   bool replaceExisting, bool pinned, std::u16string iconPath)
    : m_options(options),
      m_shortcutName(shortcutName),
      m_targetPath(targetPath),
      m_arguments(arguments),
      m_workingFolder(workingFolder),
      m_menuFolder(menuFolder),
      m_allUsers(allUsers),
      m_replaceExisting(replaceExisting),
      m_pinned(pinned),
      m_iconPath(std::move(iconPath)) {}

CreateStartMenuShortcuts::~CreateStartMenuShortcuts() = default;

void CreateStartMenuShortcuts::execute() const {
  if (m_options.getSkipOSCommands()) {
    return;
  }
  // The choice matters only where shortcuts exist.
  static_cast<void>(m_options.getIsStartMenuShortcutSelected());
}

// Reads the choice whether or not operating-system steps are skipped, and leaves the start menu as
// it is.
void CreateStartMenuShortcuts::undo() const { static_cast<void>(m_options.getIsStartMenuShortcutSelected()); }

void CreateStartMenuShortcuts::createStartMenuShortcutWrapper(const wchar_t*, const wchar_t*, const wchar_t*,
                                                              const wchar_t*, const wchar_t*, const wchar_t*,
                                                              const wchar_t*, bool, bool, bool) const {}

void CreateStartMenuShortcuts::log_message(const std::u16string& message) const {
  install::cpputil::logger::append_message(message);
}

}  // namespace registration::commands
