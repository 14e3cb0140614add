#pragma once

#include "registration/commands/setupsteps_export.h"

#include <memory>
#include <string>

#include "qvinstall_cppinstrset_post_install/InstrSetPostInstallUtils.h"
#include "qvregistration_utility/Command.h"
#include "qvregistration_utility/Options.h"

namespace registration::commands {

/// Writes the environment variables of the installed instruction sets into `envVariableList`.
class SETUPSTEPS_EXPORT Add3PEnvVarToMetadataFile : public registration::utility::Command {
 public:
  /// Keeps a copy of the options.
  explicit Add3PEnvVarToMetadataFile(const registration::utility::Options& options);
  ~Add3PEnvVarToMetadataFile() override;

  /// Rewrites `envVariableList`; a failure is logged, never thrown.
  void execute() const override;
  /// The same as `execute`.
  void undo() const override;

  /// One whole run: gathers the entries and writes the file.
  virtual void add3PEnvVarsEntriesToMetadataFile() const;
  /// Writes one line to the installation log.
  virtual void log_message(const std::u16string& message) const;
  /// Replaces `envVariableList` below `root` with the header and `text`; removes it when `text` is empty.
  virtual void writeEnvVarEntriesToFile(const std::u16string& root, std::string text) const;
  /// The entry lines ("name|value|true") of every instruction set installed below `root`.
  virtual std::string getAllEnvVariablesFromInstrSetMap(const std::u16string& root) const;
  /// A new instruction-set utility, owned by the caller.
  virtual std::unique_ptr<install::cppinstrset::InstrSetPostInstallUtils> getInstrSetPostInstallUtilsInstance() const;

 private:
  void run() const;

  registration::utility::Options m_options;
};

}  // namespace registration::commands
