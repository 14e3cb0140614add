#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace CalderWyn::addons::apps::detail {

/// Largest manifest text read; a real manifest holds a few kilobytes.
inline constexpr std::size_t kMaxManifestBytes = std::size_t{1} << 20;
/// Deepest element nesting accepted; a real manifest nests three levels.
inline constexpr std::size_t kMaxManifestDepth = 64;
/// Most attributes, and separately most namespace declarations, on one element; a real manifest has three at most.
inline constexpr std::size_t kMaxAttributesPerElement = 32;

/// Why the manifest text (at most kMaxManifestBytes + 1 bytes of it) is refused before it is parsed: too large,
/// nested too deep, or an element with too many attributes or namespace declarations; nullopt when none applies.
/// One pass over the text that only counts: well-formedness is left to the parser.
std::optional<std::string> findManifestShapeFault(std::string_view text);

}  // namespace CalderWyn::addons::apps::detail
