#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "support/XmlShape.h"

namespace install::file_manifest::detail {

/// Largest manifest file read: a real one holds kilobytes.
inline constexpr std::uint64_t kMaxManifestBytes = 64ull * 1024 * 1024;

/// What the manifest text may hold before the XML parser sees it; the parser recurses once per level, and a real
/// manifest nests three.
inline constexpr support::XmlShapeLimits kManifestShapeLimits{
    .maxBytes = kMaxManifestBytes,
    .maxDepth = 256,
    .maxAttributesPerElement = std::numeric_limits<std::size_t>::max(),
    .maxElements = std::numeric_limits<std::size_t>::max(),
    .maxAttributes = std::numeric_limits<std::size_t>::max(),
};

/// The whole file as bytes, read with the bound above; throws std::runtime_error "Cannot open file: <UTF-8 path>"
/// (also for a folder), "Cannot read file: <UTF-8 path>" or, above the bound, one that names the bound and the path.
std::string readFileText(const std::u16string& path);

/// The path text of `<folder>/FileManifest.xml`; the separator is always added.
std::u16string manifestPathIn(const std::u16string& folder);

}  // namespace install::file_manifest::detail
