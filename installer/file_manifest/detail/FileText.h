#pragma once

#include <string>

#include "installer/file_manifest/FileManifestProvider.h"
#include "support/XmlShape.h"

namespace install::file_manifest::detail {

/// What the manifest text may hold before the XML parser sees it. The parser recurses once per level and its tree
/// costs hundreds of bytes per element and attribute; a real manifest nests three levels, has no attributes and a
/// few thousand elements.
inline constexpr support::XmlShapeLimits kManifestShapeLimits{
    .maxBytes = kMaxFileManifestBytes,
    .maxDepth = 256,
    .maxAttributesPerElement = 32,
    .maxElements = 100'000,
    .maxAttributes = 100'000,
};

/// The whole file as bytes, read with kMaxFileManifestBytes as its bound; throws std::runtime_error "Cannot open file:
/// <UTF-8 path>" (also for a folder), "Cannot read file: <UTF-8 path>" or, above the bound, one that names the bound
/// and the path.
std::string readFileText(const std::u16string& path);

/// The path text of `<folder>/FileManifest.xml`; the separator is always added.
std::u16string manifestPathIn(const std::u16string& folder);

}  // namespace install::file_manifest::detail
