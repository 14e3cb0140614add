#pragma once

#include "registration/commands/setupsteps_export.h"

#include <string>

#include "qvregistration_utility/Command.h"
#include "qvregistration_utility/Options.h"

namespace registration::commands {

/// Records the installed product in the installations registry of the service host.
class SETUPSTEPS_EXPORT InstallationsRegistryCommand : public registration::utility::Command {
 public:
  /// Keeps a copy of the options.
  explicit InstallationsRegistryCommand(const registration::utility::Options& options);
  ~InstallationsRegistryCommand() override;

  /// Adds the record when the service host is enabled, named by ZRB_INSTALLATION_REGISTRY_NAME_OVERRIDE;
  /// a failure is logged, never thrown.
  void execute() const override;
  /// Does nothing; the record stays.
  void undo() const override;

  /// Writes one line to the installation log.
  virtual void log_message(const std::u16string& message) const;

 private:
  registration::utility::Options m_options;
};

}  // namespace registration::commands
