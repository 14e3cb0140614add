#pragma once

#include "registration/commands/setupsteps_export.h"

#include <string>

#include "qvfoundation_filesystem/basic_path.h"
#include "qvregistration_utility/Command.h"
#include "qvregistration_utility/Options.h"

namespace registration::commands {

/// Registers the product as an automation server where the platform has them; changes nothing here.
class SETUPSTEPS_EXPORT RegisterAutomationServer : public registration::utility::Command {
 public:
  /// Keeps copies of the options, the server's name, its executable and its registration arguments.
  RegisterAutomationServer(const registration::utility::Options& options, const std::u16string& serverName,
                           const fl::filesystem::upath& serverExecutable, const std::u16string& arguments);
  ~RegisterAutomationServer() override;

  /// Asks whether the operating-system steps are skipped; changes nothing either way.
  void execute() const override;
  /// Does nothing.
  void undo() const override;

  /// Would register the server with `arguments`; returns 1.
  virtual int registerOLEServerWrapper(const std::u16string& arguments) const;
  /// Would unregister the server with `arguments`; returns 1.
  virtual int unRegisterOLEServerWrapper(const std::u16string& arguments) const;
  /// Writes one line to the installation log.
  virtual void log_message(const std::u16string& message) const;

 private:
  registration::utility::Options m_options;
  std::u16string m_serverName;
  fl::filesystem::upath m_serverExecutable;
  std::u16string m_arguments;
};

}  // namespace registration::commands
