#pragma once

#include "installer/file_manifest/filemanifest_export.h"

#include <cstdint>
#include <string>
#include <utility>

#include "installer/file_manifest/FileManifest.h"

namespace install::file_manifest {

/// Largest manifest read, and fetched from a repository, in bytes: a real one holds kilobytes.
inline constexpr std::uint64_t kMaxFileManifestBytes = 16ull * 1024 * 1024;

/// Reads `FileManifest.xml`, verifies its checksum and returns its record.
///
/// Failures are `FileManifestChecksumMismatchException` (the text does not match its stored
/// checksum) or `FileManifestParseException` (anything else: also a file that is no regular file, is larger than
/// kMaxFileManifestBytes, nests deeper than 256 levels, or holds more than 32 attributes on an element or 100,000
/// elements or attributes in all, refused before it is parsed); no partial record is returned.
/// Each step is virtual so that a derived class can replace one.
class FILEMANIFEST_EXPORT FileManifestProvider {
 public:
  virtual ~FileManifestProvider() = default;

  /// The record of `<folder>/FileManifest.xml`.
  virtual FileManifest getFileManifest(const std::u16string& folder) const;

  /// The record of the manifest file at `path`, verified before anything else is interpreted.
  virtual FileManifest readFileManifest(const std::u16string& path) const;

  /// The checksum of the file at `path` recomputed as decimal text, with the checksum element
  /// holding `storedChecksum` counted as holding the placeholder.
  virtual std::string getFileChecksum(const std::u16string& path, const std::string& storedChecksum) const;

  /// Suffix and year of a release text "R<yyyy><a|b>" (letters in either case, year 1000 to 9999).
  virtual std::pair<Suffix, std::int32_t> parseReleaseFamily(const std::string& releaseText) const;
};

}  // namespace install::file_manifest
