#pragma once

#include <cstddef>
#include <string_view>

namespace install::file_manifest::detail {

/// Deepest element nesting the manifest reader hands to the XML parser, whose recursion follows it; a real manifest
/// nests three levels.
inline constexpr std::size_t kMaxXmlNestingDepth = 256;

/// True when elements in the XML text nest deeper than `limit`. Comments, CDATA sections, processing instructions,
/// declarations and quoted attribute values are skipped as the parser skips them, so the count is never below the
/// parser's depth; malformed text is left to the parser. One pass, no allocation.
bool nestsDeeperThan(std::string_view text, std::size_t limit);

}  // namespace install::file_manifest::detail
