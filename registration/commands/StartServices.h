#pragma once

#include "registration/commands/setupsteps_export.h"

#include <string>

#include "qvregistration_utility/Command.h"
#include "qvregistration_utility/Options.h"

namespace registration::commands {

/// Sets up the product's start-up accelerator task where the platform has scheduled tasks; changes nothing here.
class SETUPSTEPS_EXPORT StartServices : public registration::utility::Command {
 public:
  /// Keeps copies of the options, the task's name, folder, application and arguments, and whether it runs at logon.
  StartServices(const registration::utility::Options& options, const std::u16string& taskName,
                const std::u16string& taskFolder, const std::u16string& applicationPath,
                const std::u16string& arguments, bool runAtLogon);
  ~StartServices() override;

  /// Unless the operating-system steps are skipped, asks whether the task was chosen; changes nothing.
  void execute() const override;
  /// Asks whether the task was chosen; changes nothing.
  void undo() const override;

  /// Would create the task; returns 0.
  virtual int TaskCreateWrapper(const std::u16string& taskName, const std::u16string& taskFolder,
                                const std::u16string& applicationPath, const std::u16string& arguments,
                                const std::u16string& description) const;
  /// Would tell whether the task exists; false.
  virtual bool TaskExistsWrapper(const std::u16string& taskName) const;
  /// Would tell whether the task exists; false.
  virtual bool checkIfTaskExists(const std::u16string& taskName) const;
  /// Would delete the task; returns 1.
  virtual int TaskDeleteWrapper(const std::u16string& taskName) const;
  /// Would stop and disable the task; returns 1.
  virtual int TaskTerminateAndDisableWrapper(const std::u16string& taskName) const;
  /// Would give the application the task runs; empty.
  virtual std::u16string GetTaskApplicationPathWrapper(const std::u16string& taskName) const;
  /// Writes one line to the installation log.
  virtual void log_message(const std::u16string& message) const;
  /// The task named for its log lines: "<task name> for <application>".
  virtual std::u16string getTaskMessage() const;

 private:
  registration::utility::Options m_options;
  std::u16string m_taskName;
  std::u16string m_taskFolder;
  std::u16string m_applicationPath;
  std::u16string m_arguments;
  [[maybe_unused]] bool m_runAtLogon;
};

}  // namespace registration::commands
