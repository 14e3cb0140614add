#pragma once

#include "registration/commands/setupsteps_export.h"

#include <string>
#include <vector>

#include "qvfoundation_filesystem/basic_path.h"
#include "qvregistration_utility/Command.h"
#include "qvregistration_utility/Options.h"

namespace registration::commands {

/// Installs .NET assembly files with the product's assembly installer where .NET exists; does nothing here.
class SETUPSTEPS_EXPORT InstallDotNetAssemblyFiles : public registration::utility::Command {
 public:
  /// Keeps copies of the options and of the assembly files.
  InstallDotNetAssemblyFiles(const registration::utility::Options& options,
                             const std::vector<fl::filesystem::upath>& assemblyFiles);
  ~InstallDotNetAssemblyFiles() override;

  /// Asks whether the operating-system steps are skipped; changes nothing either way.
  void execute() const override;
  /// Does nothing.
  void undo() const override;

  /// True when something exists at `path`.
  virtual bool existsWrapper(const fl::filesystem::upath& path) const;
  /// The assembly installer of the product's .NET component below the product root.
  virtual fl::filesystem::upath getGACInstallerPath() const;
  /// False: this platform has no .NET Framework 4.
  virtual bool isDotNetFrameworkVersionFourInstalled() const;
  /// Would run `executable` with `arguments`; starts nothing and returns 1.
  virtual int shellExecuteWrapper(const fl::filesystem::upath& executable, const std::wstring& arguments) const;
  /// Writes one line to the installation log.
  virtual void log_message(const std::u16string& message) const;

  /// The log line "[<executable> <arguments>]".
  std::u16string getLogMessage(const fl::filesystem::upath& executable, const std::wstring& arguments) const;

 private:
  registration::utility::Options m_options;
  std::vector<fl::filesystem::upath> m_assemblyFiles;
};

}  // namespace registration::commands
