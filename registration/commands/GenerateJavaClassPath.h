#pragma once

#include "registration/commands/setupsteps_export.h"

#include <string>

#include "qvregistration_utility/Command.h"
#include "qvregistration_utility/Options.h"

namespace registration::commands {

/// Has the product's Java class path generated anew by the class-path service of the bundle
/// "classpath_services".
class SETUPSTEPS_EXPORT GenerateJavaClassPath : public registration::utility::Command {
 public:
  /// Keeps a copy of the options.
  explicit GenerateJavaClassPath(const registration::utility::Options& options);
  ~GenerateJavaClassPath() override;

  /// Generates the class path of the product root; a failure is logged, never thrown.
  void execute() const override;
  /// Regenerates the class path from what is installed now; a failure is logged, never thrown.
  void undo() const override;

  /// Writes one line to the installation log.
  virtual void log_message(const std::u16string& message) const;
  /// Starts the class-path bundle and hands the product root to its service; failures throw.
  virtual void invokeClassPathService() const;

 private:
  registration::utility::Options m_options;
};

}  // namespace registration::commands
