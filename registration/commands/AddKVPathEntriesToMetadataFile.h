#pragma once

#include "registration/commands/setupsteps_export.h"

#include <set>
#include <string>

#include "qvfoundation_filesystem/basic_path.h"
#include "qvregistration_utility/Command.h"
#include "qvregistration_utility/Options.h"

namespace registration::commands {

/// Rewrites `ssiSearchFolders` from the support packages' search-path files ("phl").
class SETUPSTEPS_EXPORT AddKVPathEntriesToMetadataFile : public registration::utility::Command {
 public:
  /// A set of search-path folders relative to the support-package root, ordered by UTF-16 code units.
  using EntrySet = std::set<std::u16string>;
  /// A set of files.
  using FileSet = std::set<fl::filesystem::upath>;

  /// Keeps a copy of the options.
  explicit AddKVPathEntriesToMetadataFile(const registration::utility::Options& options);
  ~AddKVPathEntriesToMetadataFile() override;

  /// Rewrites the file; a failure is logged, never thrown.
  void execute() const override;
  /// The same as `execute`.
  void undo() const override;

  /// One whole run: gathers the folders and rewrites the file.
  virtual void addKVPathEntriesToMetadataFile() const;
  /// Writes one line to the installation log.
  virtual void log_message(const std::u16string& message) const;
  /// Replaces `ssiSearchFolders` below `root` with each entry whose folder exists below the root.
  virtual void writePathEntriesToFile(const fl::filesystem::upath& root, const EntrySet& entries) const;
  /// Every search-path file below `root`.
  virtual FileSet getAllPhlFiles(const fl::filesystem::upath& root) const;
  /// The folders one search-path file lists.
  virtual EntrySet readPhlFile(const fl::filesystem::upath& file) const;
  /// The union of the folders of all `files`.
  virtual EntrySet readAllPhlFiles(const FileSet& files) const;

 private:
  void run() const;

  registration::utility::Options m_options;
};

}  // namespace registration::commands
