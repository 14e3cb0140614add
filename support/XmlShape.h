#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace support {

/// The largest document a reader hands to its XML parser. The parsers recurse once per nesting level, and their
/// trees cost hundreds of bytes per element and per attribute, so bytes alone do not bound their stack or memory.
struct XmlShapeLimits {
  std::size_t maxBytes;
  std::size_t maxDepth;                 ///< deepest element nesting
  std::size_t maxAttributesPerElement;  ///< attributes, and separately namespace declarations, on one element
  std::size_t maxElements;              ///< elements in the whole document
  std::size_t maxAttributes;            ///< attributes and namespace declarations in the whole document
};

/// The limits of a small document (a description, a relationships part, release information, an app manifest): a
/// real one holds kilobytes, nests a few levels and has a few attributes on an element. What they let through is
/// parsed within a few tens of megabytes.
inline constexpr XmlShapeLimits kSmallXmlDocumentLimits{
    .maxBytes = std::size_t{1} << 20,
    .maxDepth = 64,
    .maxAttributesPerElement = 32,
    .maxElements = 100'000,
    .maxAttributes = 100'000,
};

/// The limit a document breaks.
enum class XmlShapeFault {
  TooLarge,
  Ebcdic,  ///< an encoding whose markup the scan cannot see
  TooDeep,
  TooManyAttributesOnElement,
  TooManyNamespaceDeclarationsOnElement,
  TooManyElements,
  TooManyAttributes,
};

/// The first limit that the XML text breaks, or nullopt when it keeps them all. The scan reads the code units the
/// parser detects from the first bytes (UTF-8 and other ASCII-compatible encodings, UTF-16, UTF-32, either byte
/// order) and skips comments, CDATA sections, processing instructions, declarations (a document type declaration
/// with its internal subset) and quoted attribute values as the parsers skip them, so no count is below the parser's;
/// well-formedness is left to the parser. One pass over at most `limits.maxBytes` bytes, no allocation.
std::optional<XmlShapeFault> findXmlShapeFault(std::string_view text, const XmlShapeLimits& limits);

/// A phrase naming the fault with its limit, for a reader's message: "elements nested deeper than 256 levels".
std::string describeXmlShapeFault(XmlShapeFault fault, const XmlShapeLimits& limits);

}  // namespace support
