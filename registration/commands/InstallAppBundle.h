#pragma once

#include "registration/commands/setupsteps_export.h"

#include <string>

#include "qvregistration_utility/Command.h"
#include "qvregistration_utility/Options.h"

namespace registration::commands {

/// Moves an app bundle into place on the platforms that have app bundles; does nothing on this one.
class SETUPSTEPS_EXPORT InstallAppBundle : public registration::utility::Command {
 public:
  /// Keeps copies of the options and of the app bundle's path.
  InstallAppBundle(const registration::utility::Options& options, const std::u16string& appBundlePath);
  ~InstallAppBundle() override;

  /// Does nothing.
  void execute() const override;
  /// Does nothing.
  void undo() const override;

  /// Copies the folder tree `source` over `destination` (replacing existing files), then removes `source`;
  /// file-system errors propagate.
  virtual void moveAppBundle(const std::u16string& source, const std::u16string& destination) const;
  /// Writes one line to the installation log.
  virtual void log_message(const std::u16string& message) const;

 private:
  registration::utility::Options m_options;
  std::u16string m_appBundlePath;
};

}  // namespace registration::commands
