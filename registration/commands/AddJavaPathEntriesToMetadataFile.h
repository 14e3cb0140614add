#pragma once

#include "registration/commands/setupsteps_export.h"

#include <set>
#include <string>

#include "qvfoundation_filesystem/basic_path.h"
#include "qvregistration_utility/Command.h"
#include "qvregistration_utility/Options.h"

namespace registration::commands {

/// Adds the entries of the support packages' class-path files ("jcp") that `javaClassPath` lacks.
class SETUPSTEPS_EXPORT AddJavaPathEntriesToMetadataFile : public registration::utility::Command {
 public:
  /// A set of class-path entries, ordered by UTF-16 code units.
  using EntrySet = std::set<std::u16string>;
  /// A set of files.
  using FileSet = std::set<fl::filesystem::upath>;

  /// Keeps a copy of the options.
  explicit AddJavaPathEntriesToMetadataFile(const registration::utility::Options& options);
  ~AddJavaPathEntriesToMetadataFile() override;

  /// Adds the missing entries; a failure is logged, never thrown.
  void execute() const override;
  /// The same as `execute`.
  void undo() const override;

  /// One whole run: gathers, filters and appends the entries.
  virtual void addJavaPathEntriesToMetadataFile() const;
  /// Writes one line to the installation log.
  virtual void log_message(const std::u16string& message) const;
  /// Appends each existing entry to `javaClassPath`, creating it with its header when missing.
  virtual void writePathEntriesToFile(const fl::filesystem::upath& root, const EntrySet& entries) const;
  /// Every class-path file below `root`.
  virtual FileSet getAllJcpFiles(const fl::filesystem::upath& root) const;
  /// The class-path entries of one file, "$korvenroot" replaced by the support-package root.
  virtual EntrySet readJcpFile(const fl::filesystem::upath& file) const;
  /// The union of the entries of all `files`.
  virtual EntrySet readAllJcpFiles(const FileSet& files) const;
  /// The entries `javaClassPath` below `root` holds already.
  virtual EntrySet getPathEntriesFromMetadataFile(const fl::filesystem::upath& root) const;
  /// The entries of `entries` that are not in `present`.
  virtual EntrySet filterPathEntriesAlreadyPresentInMetadataFile(const EntrySet& entries,
                                                                 const EntrySet& present) const;

 private:
  void run() const;

  registration::utility::Options m_options;
};

}  // namespace registration::commands
