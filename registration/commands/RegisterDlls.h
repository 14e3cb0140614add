#pragma once

#include "registration/commands/setupsteps_export.h"

#include <string>
#include <vector>

#include "qvfoundation_filesystem/basic_path.h"
#include "qvregistration_utility/Command.h"
#include "qvregistration_utility/Options.h"

namespace registration::commands {

/// Registers shared libraries with the operating system where the platform needs it; changes nothing here.
class SETUPSTEPS_EXPORT RegisterDlls : public registration::utility::Command {
 public:
  /// Keeps copies of the options and of the libraries to register.
  RegisterDlls(const registration::utility::Options& options, const std::vector<fl::filesystem::upath>& libraries);
  ~RegisterDlls() override;

  /// Asks whether the operating-system steps are skipped; changes nothing either way.
  void execute() const override;
  /// Does nothing.
  void undo() const override;

  /// The operating system's library folder; empty here.
  virtual std::u16string getSystemDirectoryWrapper() const;
  /// Would run `executable` with `arguments`; starts nothing and returns 1.
  virtual int shellExecuteWrapper(const fl::filesystem::upath& executable, const std::wstring& arguments) const;
  /// Writes one line to the installation log.
  virtual void log_message(const std::u16string& message) const;

 private:
  registration::utility::Options m_options;
  std::vector<fl::filesystem::upath> m_libraries;
};

}  // namespace registration::commands
