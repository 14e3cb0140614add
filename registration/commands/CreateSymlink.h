#pragma once

#include "registration/commands/setupsteps_export.h"

#include <string>
#include <vector>

#include "qvfoundation_filesystem/basic_path.h"
#include "qvregistration_utility/Command.h"
#include "qvregistration_utility/Options.h"

namespace registration::commands {

/// Publishes the product's executables as symbolic links in the folder the options name.
class SETUPSTEPS_EXPORT CreateSymlink : public registration::utility::Command {
 public:
  /// Keeps copies of the options, the files to link to and the link name (empty: each link is named
  /// after the stem of its source).
  CreateSymlink(const registration::utility::Options& options, const std::vector<fl::filesystem::upath>& sources,
                const std::u16string& linkName);
  ~CreateSymlink() override;

  /// Creates or replaces one link per source; the first failure is logged and ends the run.
  void execute() const override;
  /// Does nothing; the links stay.
  void undo() const override;

  /// Writes one line to the installation log.
  virtual void log_message(const std::u16string& message) const;

  /// The link path for `source`: the link folder, then the link name or the source's stem.
  fl::filesystem::upath getTargetFilePath(const fl::filesystem::upath& source) const;

 private:
  registration::utility::Options m_options;
  std::vector<fl::filesystem::upath> m_sources;
  std::u16string m_linkName;
};

}  // namespace registration::commands
