#pragma once

#include "installer/file_manifest/filemanifest_export.h"

#include <cstdint>
#include <string>

#include "installer/file_manifest/FileManifest.h"

namespace install::file_manifest {

/// Writes `FileManifest.xml` with its CRC-32 self-checksum into an output folder.
///
/// The file is first written with the checksum placeholder into a fresh private temporary folder;
/// the final text then replaces the output file by rename, so an interrupted run never leaves a
/// partial manifest or loses the previous one. Each step is virtual so that a derived class can
/// replace one; failures are `FileManifestGenerateException`.
class FILEMANIFEST_EXPORT FileManifestGenerator {
 public:
  virtual ~FileManifestGenerator() = default;

  /// Writes `<outputFolder>/FileManifest.xml` for the record; the temporary folder is always removed.
  virtual void generate(const FileManifest& manifest, const std::u16string& outputFolder) const;

  /// Writes the file with the checksum placeholder into a new temporary folder and returns that folder.
  virtual std::u16string generateTempFile(const FileManifest& manifest) const;

  /// Puts the checksum into the temporary file's text and writes it into the output folder.
  virtual void generateFileManifestFile(const std::u16string& tempFolder, const std::u16string& outputFolder) const;

  /// Removes the folder and everything in it; never fails.
  virtual void cleanupTempDir(const std::u16string& folder) const;

  /// The release text: "R", the decimal year and the suffix letter.
  virtual std::string getReleaseFamilyString(const FileManifest& manifest) const;

  /// The CRC-32 of a manifest text, line endings reduced to line feeds.
  virtual std::uint32_t getFileChecksum(const std::string& text) const;

  /// A new, empty temporary folder of this run (mode 0700) under the system's temporary folder; a name that exists is
  /// never reused.
  virtual std::u16string getTempDir() const;

  /// Creates the folder and its missing parents when it does not exist.
  virtual void createDir(const std::u16string& folder) const;

  /// Makes `content` the whole file at `path` through the safe writer: a link is followed, a device is written in
  /// place, a regular file is replaced by rename with its permission bits kept; a failure leaves it as it was.
  virtual void writeFile(const std::string& content, const std::u16string& path) const;
};

}  // namespace install::file_manifest
