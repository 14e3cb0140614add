#pragma once

#include "registration/commands/setupsteps_export.h"

#include <string>

#include "qvfoundation_filesystem/basic_path.h"
#include "qvregistration_utility/Command.h"
#include "qvregistration_utility/Options.h"

namespace registration::commands {

/// Which of the product's folders `UpdatePathEnvironmentVariable::updatePath` adds, and in which order; any other
/// value adds the bin folder alone.
enum Scenarios : int {
  COMPILER_THEN_BIN = 0,
  BIN_THEN_COMPILER = 1,
  BIN_ONLY = 2,
};

/// Puts the product's executables on the system search path where the platform keeps it centrally; changes
/// nothing here.
class SETUPSTEPS_EXPORT UpdatePathEnvironmentVariable : public registration::utility::Command {
 public:
  /// Keeps copies of the options, the product's bin folder, its compiler folder and the executable's name.
  UpdatePathEnvironmentVariable(const registration::utility::Options& options, const std::u16string& binFolder,
                                const std::u16string& compilerFolder, const std::u16string& executableName);
  ~UpdatePathEnvironmentVariable() override;

  /// Asks whether the operating-system steps are skipped; changes nothing either way.
  void execute() const override;
  /// Does nothing.
  void undo() const override;

  /// Would read the system search path; empty here.
  virtual std::u16string getPathEntries() const;
  /// Would store `pathList` as the system search path; does nothing here.
  virtual void setEnvironmentRegistryKey(const std::u16string& pathList) const;
  /// Would give the version of the executable `file`; empty here.
  virtual std::u16string getFileVersionWrapper(const std::u16string& file) const;
  /// True when something exists at `path`.
  virtual bool existsWrapper(const std::u16string& path) const;
  /// Writes one line to the installation log.
  virtual void log_message(const std::u16string& message) const;
  /// Would tell running programs that the environment changed; returns 0.
  virtual int sendMessageAboutEnvironment() const;
  /// Would make `pathList` the search path of the running session; does nothing here.
  virtual void updatePathForCurrentSession(const std::u16string& pathList) const;
  /// Would describe the operating system's last error; empty here.
  virtual std::u16string getLastErrorWrapper() const;

  /// Would store `pathList` and apply it to the running session; does nothing here.
  void updateRegistryAndEnv(const std::u16string& pathList) const;

  /// True when `folder` ends with "/runtime/tuxamd64".
  bool isCompilerPath(const std::u16string& folder) const;
  /// True when `folder` ends with "bin"; throws std::out_of_range for a text of fewer than three characters.
  bool isBinPath(const std::u16string& folder) const;
  /// True when the bin folder without its "/bin" and the compiler folder without its "/runtime/tuxamd64" are the
  /// same text; a text shorter than its ending is compared whole.
  bool isTheSameRoot(const std::u16string& binFolder, const std::u16string& compilerFolder) const;
  /// Appends the folders that `scenario` chooses to `pathList`, each followed by the path-list separator.
  void updatePath(std::u16string& pathList, const std::u16string& binFolder, const std::u16string& compilerFolder,
                  const Scenarios& scenario) const;
  /// The executable below the bin folder `folder`: the folder, the platform code (left out for a "proofline"
  /// folder) and the executable's name.
  fl::filesystem::upath getExecutableFilePath(const std::u16string& folder) const;
  /// The executable for the compiler folder `compilerFolder`: its root, "bin", the platform code and the
  /// executable's name.
  fl::filesystem::upath getExecutableFilePathCompiler(const std::u16string& compilerFolder) const;

 private:
  registration::utility::Options m_options;
  std::u16string m_binFolder;
  std::u16string m_compilerFolder;
  std::u16string m_executableName;
};

}  // namespace registration::commands
