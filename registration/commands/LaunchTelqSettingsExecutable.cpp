/*
 * Starts the telemetry settings program once the options ask for it, without waiting for it to
 * finish. The command line is built from the options in execute and handed to launchExe, whose
 * result is not looked at.
 */
#include "registration/commands/LaunchTelqSettingsExecutable.h"

#include "registration/commands/detail/ChildProcessLaunch.h"
#include "qvfoundation_filesystem/operations.h"
#include "qvi18n/i18n.h"

namespace registration::commands {

LaunchTelqSettingsExecutable::LaunchTelqSettingsExecutable(const registration::utility::Options& options,
                                                           const fl::filesystem::upath& executable)
    : m_options(options), m_executable(executable) {}

LaunchTelqSettingsExecutable::~LaunchTelqSettingsExecutable() = default;

void LaunchTelqSettingsExecutable::execute() const {
  // The option is tested first, so the file system is not touched when the program is not wanted.
  // A missing executable ends the step without a log line.
  if (!m_options.shouldRunKORVENTELQ() || !fl::filesystem::exists(m_executable)) {
    return;
  }
  std::vector<std::string> arguments{"-m", fl::i18n::to_string(m_options.getKORVENRoot()), "-i",
                                     fl::i18n::to_string(m_options.getSessionKey()), "-s"};
  if (m_options.isImproveKorvenSelected()) {
    arguments.emplace_back("-c");
  }
  launchExe(arguments);
}

void LaunchTelqSettingsExecutable::undo() const {}

bool LaunchTelqSettingsExecutable::launchExe(const std::vector<std::string>& arguments) const {
  return detail::launchDetached(m_executable, arguments);
}

}  // namespace registration::commands
