#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace appbundle_testing {

/// One zip entry: name, bytes and whether they are stored uncompressed.
struct ZipEntry {
  std::string name;
  std::string bytes;
  bool stored = false;
};

/// One package relationship: the type after "<schema base>/korven/app/2012/relationships/" (or a full type
/// holding a ':') and the target.
struct Rel {
  std::string type;
  std::string target;
};

/// Writes a zip file with the entries in order; throws `std::runtime_error` when libzip fails.
void writeZip(const std::filesystem::path& path, const std::vector<ZipEntry>& entries);

/// Writes an app package under the default schema base: content types, the package relationships, then the parts.
void writePackage(const std::filesystem::path& path, const std::vector<Rel>& relationships,
                  const std::vector<ZipEntry>& parts);

/// The same with the package relationships part given as its text.
void writePackageWithRelationshipsPart(const std::filesystem::path& path, const std::string& relationshipsPart,
                                       const std::vector<ZipEntry>& parts);

}  // namespace appbundle_testing
