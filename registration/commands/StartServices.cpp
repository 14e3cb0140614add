/*
 * Carries the settings of a start-up task without creating, changing or deleting one on this
 * platform. The task wrappers return fixed values and are not called from execute or undo, which
 * only query the options.
 */
#include "registration/commands/StartServices.h"

#include "qvinstall_cpputil/cpputil.h"

namespace registration::commands {

StartServices::StartServices(const registration::utility::Options& options, const std::u16string& taskName,
                             const std::u16string& taskFolder, const std::u16string& applicationPath,
                             const std::u16string& arguments, bool runAtLogon)
    : m_options(options),
      m_taskName(taskName),
      m_taskFolder(taskFolder),
      m_applicationPath(applicationPath),
      m_arguments(arguments),
      m_runAtLogon(runAtLogon) {}

StartServices::~StartServices() = default;

void StartServices::execute() const {
  // This check comes first, so the task choice is not even queried when operating-system steps are
  // skipped. undo has no such check and queries the choice every time.
  if (m_options.getSkipOSCommands()) {
    return;
  }
  // There are no scheduled tasks here, so the choice changes nothing.
  static_cast<void>(m_options.getCreateStartupAcceleratorTaskSelected());
}

void StartServices::undo() const { static_cast<void>(m_options.getCreateStartupAcceleratorTaskSelected()); }

int StartServices::TaskCreateWrapper(const std::u16string&, const std::u16string&, const std::u16string&,
                                     const std::u16string&, const std::u16string&) const {
  // The fixed results differ: creating gives 0, while deleting and disabling give 1.
  return 0;
}

bool StartServices::TaskExistsWrapper(const std::u16string&) const { return false; }

bool StartServices::checkIfTaskExists(const std::u16string&) const { return false; }

int StartServices::TaskDeleteWrapper(const std::u16string&) const { return 1; }

int StartServices::TaskTerminateAndDisableWrapper(const std::u16string&) const { return 1; }

std::u16string StartServices::GetTaskApplicationPathWrapper(const std::u16string&) const { return {}; }

void StartServices::log_message(const std::u16string& message) const {
  install::cpputil::logger::append_message(message);
}

// Task "Accel" with application "/opt/k/app" gives "Accel for /opt/k/app". Empty parts are not
// treated specially, so the " for " remains.
std::u16string StartServices::getTaskMessage() const { return m_taskName + u" for " + m_applicationPath; }

}  // namespace registration::commands
