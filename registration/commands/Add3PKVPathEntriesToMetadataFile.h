#pragma once

#include "registration/commands/setupsteps_export.h"

#include <memory>
#include <string>
#include <vector>

#include "qvinstall_cppinstrset_post_install/InstrSetPostInstallUtils.h"
#include "qvregistration_utility/Command.h"
#include "qvregistration_utility/Options.h"

namespace registration::commands {

/// Appends the search-path folders of the installed instruction sets to `ssiSearchFolders`.
class SETUPSTEPS_EXPORT Add3PKVPathEntriesToMetadataFile : public registration::utility::Command {
 public:
  /// Keeps a copy of the options.
  explicit Add3PKVPathEntriesToMetadataFile(const registration::utility::Options& options);
  ~Add3PKVPathEntriesToMetadataFile() override;

  /// Appends the folders; a failure is logged, never thrown.
  void execute() const override;
  /// The same as `execute`.
  void undo() const override;

  /// One whole run: gathers the folders and appends them.
  virtual void add3PKVPathEntriesToMetadataFile() const;
  /// Writes one line to the installation log.
  virtual void log_message(const std::u16string& message) const;
  /// Appends each existing folder of `entries`, relative to `root`, to `ssiSearchFolders`.
  virtual void write3pKVPathEntriesToFile(const std::u16string& root, const std::vector<std::u16string>& entries) const;
  /// The expanded search-path folders of every instruction set installed below `root`.
  virtual std::vector<std::u16string> getAll3pPathEntriesFromInstrSetMap(const std::u16string& root) const;
  /// A new instruction-set utility, owned by the caller.
  virtual std::unique_ptr<install::cppinstrset::InstrSetPostInstallUtils> getInstrSetPostInstallUtilsInstance() const;

 private:
  void run() const;

  registration::utility::Options m_options;
};

}  // namespace registration::commands
