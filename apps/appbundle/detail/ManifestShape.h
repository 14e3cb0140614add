#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "support/XmlShape.h"

namespace CalderWyn::addons::apps::detail {

/// Largest manifest text read; a real manifest holds a few kilobytes.
inline constexpr std::size_t kMaxManifestBytes = std::size_t{1} << 20;

/// The manifest reader's shape limits: a real manifest nests three levels, has three attributes on an element at
/// most and a few hundred elements.
inline constexpr support::XmlShapeLimits kManifestShapeLimits{
    .maxBytes = kMaxManifestBytes,
    .maxDepth = 64,
    .maxAttributesPerElement = 32,
    .maxElements = 100'000,
    .maxAttributes = 100'000,
};

/// Why the manifest text (at most kMaxManifestBytes + 1 bytes of it) is refused before it is parsed, in the words of
/// the reader's message; nullopt when it keeps the limits above.
std::optional<std::string> findManifestShapeFault(std::string_view text);

}  // namespace CalderWyn::addons::apps::detail
