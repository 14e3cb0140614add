#pragma once

#include "registration/commands/setupsteps_export.h"

#include <string>

#include "qvflstoragevfs/CanonicalAbsoluteIRI.h"
#include "qvflstoragevfs/Exception.h"
#include "qvregistration_utility/Command.h"
#include "qvregistration_utility/Options.h"

namespace registration::commands {

/// Rewrites "pathdef.kv", the product's default search-path file, for the installed product root.
class SETUPSTEPS_EXPORT GeneratePathDef : public registration::utility::Command {
 public:
  /// Keeps a copy of the options.
  explicit GeneratePathDef(const registration::utility::Options& options);
  ~GeneratePathDef() override;

  /// Generates the file; a virtual-file-system error is logged and ends the step.
  void execute() const override;
  /// Regenerates the file; a virtual-file-system error is logged and ends the step.
  void undo() const override;

  /// Writes the folders of the existing file and of the product's path entries that exist, each once, in order.
  virtual void generatePathDefFile() const;
  /// The product root as a canonical identifier.
  virtual foundation::storage::vfs::CanonicalAbsoluteIRI getKorvenRoot() const;
  /// Logs a virtual-file-system error as two lines: the failure with the product root, then the error's text.
  virtual void handleVfsException(const foundation::storage::vfs::Exception& error) const;
  /// Writes one line to the installation log.
  virtual void log_message(const std::u16string& message) const;
  /// Installs and starts the virtual-file-system bundle; a failure is thrown as std::runtime_error with its text.
  virtual void loadVFSMicroServices() const;

 private:
  registration::utility::Options m_options;
};

}  // namespace registration::commands
