/*
 * Acts only when an installation is undone: it looks for the uninstall script in the given folder
 * and starts it detached. Since nothing waits for the script, it may still be running after undo
 * returns.
 */
#include "registration/commands/LaunchWebAppServerScripts.h"

#include "registration/commands/detail/ChildProcessLaunch.h"
#include "qvfoundation_filesystem/operations.h"
#include "qvinstall_cpputil/cpputil.h"

namespace registration::commands {

LaunchWebAppServerScripts::LaunchWebAppServerScripts(const registration::utility::Options& options,
                                                     const fl::filesystem::upath& scriptFolder)
    : m_options(options), m_scriptFolder(scriptFolder) {}

LaunchWebAppServerScripts::~LaunchWebAppServerScripts() = default;

void LaunchWebAppServerScripts::execute() const {}

void LaunchWebAppServerScripts::undo() const {
  // The folder's own normalize flag goes into both the joining and the new path, so the script's
  // path follows the same separator convention as the folder.
  const fl::filesystem::upath script(
      fl::filesystem::detail::concatenate_pathname(m_scriptFolder.string(), u"webapps-uninstall",
                                                   m_scriptFolder.normalize_flag()),
      m_scriptFolder.normalize_flag());
  if (!fl::filesystem::exists(script)) {
    return;
  }
  // Logged before the start, so the line shows an attempt and not a success.
  install::cpputil::logger::append_message(u"Running Tidewold Uninstall Script:" + script.string());
  launchExe(script, {});
}

bool LaunchWebAppServerScripts::launchExe(fl::filesystem::upath executable,
                                          const std::vector<std::string>& arguments) const {
  return detail::launchDetached(executable, arguments);
}

}  // namespace registration::commands
