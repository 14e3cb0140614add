#pragma once

#include "registration/commands/setupsteps_export.h"

#include <string>

#include "qvregistration_utility/Command.h"
#include "qvregistration_utility/Options.h"

namespace registration::commands {

/// The product's start-menu shortcuts; this platform has none, so the command only consults the options.
class SETUPSTEPS_EXPORT CreateStartMenuShortcuts : public registration::utility::Command {
 public:
  /// Keeps copies of the options and of the shortcut's settings.
  CreateStartMenuShortcuts(const registration::utility::Options& options, const std::u16string& shortcutName,
                           const std::u16string& targetPath, const std::u16string& arguments,
                           const std::u16string& workingFolder, const std::u16string& menuFolder, bool allUsers,
                           bool replaceExisting, bool pinned, std::u16string iconPath);
  ~CreateStartMenuShortcuts() override;

  /// Unless the operating-system steps are skipped, asks whether start-menu shortcuts were chosen; changes nothing.
  void execute() const override;
  /// Asks whether start-menu shortcuts were chosen; changes nothing.
  void undo() const override;

  /// Would create one start-menu shortcut; does nothing on this platform.
  virtual void createStartMenuShortcutWrapper(const wchar_t* shortcutName, const wchar_t* targetPath,
                                              const wchar_t* arguments, const wchar_t* workingFolder,
                                              const wchar_t* menuFolder, const wchar_t* iconPath,
                                              const wchar_t* description, bool allUsers, bool replaceExisting,
                                              bool pinned) const;
  /// Writes one line to the installation log.
  virtual void log_message(const std::u16string& message) const;

 private:
  registration::utility::Options m_options;
  std::u16string m_shortcutName;
  std::u16string m_targetPath;
  std::u16string m_arguments;
  std::u16string m_workingFolder;
  std::u16string m_menuFolder;
  [[maybe_unused]] bool m_allUsers;
  [[maybe_unused]] bool m_replaceExisting;
  [[maybe_unused]] bool m_pinned;
  std::u16string m_iconPath;
};

}  // namespace registration::commands
