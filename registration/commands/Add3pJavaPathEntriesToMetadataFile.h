#pragma once

#include "registration/commands/setupsteps_export.h"

#include <memory>
#include <string>
#include <vector>

#include "qvinstall_cppinstrset_post_install/InstrSetPostInstallUtils.h"
#include "qvregistration_utility/Command.h"
#include "qvregistration_utility/Options.h"

namespace registration::commands {

/// Rewrites `javaClassPath` from the Java class-path entries of the installed instruction sets.
class SETUPSTEPS_EXPORT Add3pJavaPathEntriesToMetadataFile : public registration::utility::Command {
 public:
  /// Keeps a copy of the options.
  explicit Add3pJavaPathEntriesToMetadataFile(const registration::utility::Options& options);
  ~Add3pJavaPathEntriesToMetadataFile() override;

  /// Rewrites the file; a failure is logged, never thrown.
  void execute() const override;
  /// The same as `execute`.
  void undo() const override;

  /// One whole run: reads the instruction sets and writes the file.
  virtual void add3pJavaPathEntriesToMetadataFile() const;
  /// Writes one line to the installation log.
  virtual void log_message(const std::u16string& message) const;
  /// Replaces `javaClassPath` below `root` with the header and each existing entry of `entries`.
  virtual void writePathEntriesToFile(const std::u16string& root, const std::vector<std::u16string>& entries) const;
  /// The expanded class-path entries of every instruction set in `sets`.
  virtual std::vector<std::u16string> getJavaClassPathsFromInstrSetMap(
      const install::cppinstrset::InstrSetPostInstallUtils::InstrSetMap& sets) const;
  /// A new instruction-set utility, owned by the caller.
  virtual std::unique_ptr<install::cppinstrset::InstrSetPostInstallUtils> getInstrSetPostInstallUtilsInstance() const;

 private:
  void run() const;

  registration::utility::Options m_options;
};

}  // namespace registration::commands
