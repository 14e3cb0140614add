#pragma once

#include "registration/commands/setupsteps_export.h"

#include <string>
#include <vector>

#include "qvfoundation_filesystem/basic_path.h"
#include "qvregistration_utility/Command.h"
#include "qvregistration_utility/Options.h"

namespace registration::commands {

/// Runs the web app server's uninstall script when an installation is undone.
class SETUPSTEPS_EXPORT LaunchWebAppServerScripts : public registration::utility::Command {
 public:
  /// Keeps copies of the options and the folder of the web app server's scripts.
  LaunchWebAppServerScripts(const registration::utility::Options& options, const fl::filesystem::upath& scriptFolder);
  ~LaunchWebAppServerScripts() override;

  /// Does nothing.
  void execute() const override;
  /// Starts "webapps-uninstall" from the script folder, when it exists, and leaves it running.
  void undo() const override;

  /// Starts `executable` with `arguments` without waiting for it; false when it could not be started.
  virtual bool launchExe(fl::filesystem::upath executable, const std::vector<std::string>& arguments) const;

 private:
  registration::utility::Options m_options;
  fl::filesystem::upath m_scriptFolder;
};

}  // namespace registration::commands
