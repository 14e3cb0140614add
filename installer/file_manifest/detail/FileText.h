#pragma once

#include <cstdint>
#include <string>

namespace install::file_manifest::detail {

/// Largest manifest file read: a real one holds kilobytes.
inline constexpr std::uint64_t kMaxManifestBytes = 64ull * 1024 * 1024;

/// The whole file as bytes, read with the bound above; throws std::runtime_error "Cannot open file: <UTF-8 path>"
/// (also for a folder), "Cannot read file: <UTF-8 path>" or, above the bound, one that names the bound and the path.
std::string readFileText(const std::u16string& path);

/// The path text of `<folder>/FileManifest.xml`; the separator is always added.
std::u16string manifestPathIn(const std::u16string& folder);

}  // namespace install::file_manifest::detail
