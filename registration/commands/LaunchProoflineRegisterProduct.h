#pragma once

#include "registration/commands/setupsteps_export.h"

#include <string>
#include <vector>

#include "qvfoundation_filesystem/basic_path.h"
#include "qvregistration_utility/Command.h"
#include "qvregistration_utility/Options.h"

namespace registration::commands {

/// Registers the installation with a sibling product by running that product's register-product executable.
class SETUPSTEPS_EXPORT LaunchProoflineRegisterProduct : public registration::utility::Command {
 public:
  /// Keeps copies of the options and the executable's path.
  LaunchProoflineRegisterProduct(const registration::utility::Options& options,
                                 const fl::filesystem::upath& executable);
  ~LaunchProoflineRegisterProduct() override;

  /// Runs the executable and waits for it when it exists; otherwise logs that it does not exist.
  void execute() const override;
  /// Does nothing.
  void undo() const override;

  /// Runs the executable with `arguments`, waits for it and logs the outcome; false when it could not be run.
  virtual bool launchExe(const std::vector<std::string>& arguments) const;
  /// Writes one line to the installation log.
  virtual void log_message(const std::u16string& message) const;

 private:
  registration::utility::Options m_options;
  fl::filesystem::upath m_executable;
};

}  // namespace registration::commands
