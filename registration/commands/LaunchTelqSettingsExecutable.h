#pragma once

#include "registration/commands/setupsteps_export.h"

#include <string>
#include <vector>

#include "qvfoundation_filesystem/basic_path.h"
#include "qvregistration_utility/Command.h"
#include "qvregistration_utility/Options.h"

namespace registration::commands {

/// Starts the usage-telemetry settings executable after installation when the options ask for it.
class SETUPSTEPS_EXPORT LaunchTelqSettingsExecutable : public registration::utility::Command {
 public:
  /// Keeps copies of the options and the executable's path.
  LaunchTelqSettingsExecutable(const registration::utility::Options& options, const fl::filesystem::upath& executable);
  ~LaunchTelqSettingsExecutable() override;

  /// Starts the executable with "-m <product root> -i <session key> -s" (and "-c" when the user agreed
  /// to usage reporting) and leaves it running, when the options ask for it and it exists.
  void execute() const override;
  /// Does nothing.
  void undo() const override;

  /// Starts the executable with `arguments` without waiting for it; false when it could not be started.
  virtual bool launchExe(const std::vector<std::string>& arguments) const;

 private:
  registration::utility::Options m_options;
  fl::filesystem::upath m_executable;
};

}  // namespace registration::commands
