#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "support/XmlShape.h"

namespace CalderWyn::addons::apps::detail {

/// The manifest reader's shape limits: a real manifest holds a few kilobytes, nests three levels and has three
/// attributes on an element at most.
inline constexpr support::XmlShapeLimits kManifestShapeLimits = support::kSmallXmlDocumentLimits;
/// Largest manifest text read.
inline constexpr std::size_t kMaxManifestBytes = kManifestShapeLimits.maxBytes;

/// Why the manifest text (at most kMaxManifestBytes + 1 bytes of it) is refused before it is parsed, in the words of
/// the reader's message; nullopt when it keeps the limits above.
std::optional<std::string> findManifestShapeFault(std::string_view text);

/// The reader's words for a manifest that breaks `fault`.
std::string describeManifestShapeFault(support::XmlShapeFault fault);

}  // namespace CalderWyn::addons::apps::detail
