#include "support/XmlShape.h"

namespace support {
namespace {

// The text as a sequence of code units of one width and byte order, as the XML parsers detect them from the
// first bytes (UTF-8 and the other ASCII-compatible encodings, UTF-16, UTF-32).
class CodeUnits {
 public:
  explicit CodeUnits(std::string_view bytes) : m_bytes(bytes) {
    const auto startsWith = [&](std::string_view prefix) { return bytes.starts_with(prefix); };
    using namespace std::string_view_literals;
    if (startsWith("\x00\x00\xFE\xFF"sv) || startsWith("\x00\x00\x00\x3C"sv)) {
      m_width = 4;
      m_bigEndian = true;
    } else if (startsWith("\xFF\xFE\x00\x00"sv) || startsWith("\x3C\x00\x00\x00"sv)) {
      m_width = 4;
    } else if (startsWith("\xFE\xFF"sv) || startsWith("\x00\x3C"sv)) {
      m_width = 2;
      m_bigEndian = true;
    } else if (startsWith("\xFF\xFE"sv) || startsWith("\x3C\x00"sv)) {
      m_width = 2;
    }
  }

  std::size_t size() const noexcept { return m_bytes.size() / m_width; }

  char32_t operator[](std::size_t index) const noexcept {
    char32_t unit = 0;
    for (std::size_t k = 0; k < m_width; ++k) {
      const std::size_t byte = m_bigEndian ? k : m_width - 1 - k;
      unit = (unit << 8) | static_cast<unsigned char>(m_bytes[index * m_width + byte]);
    }
    return unit;
  }

  bool startsWith(std::size_t at, std::string_view ascii) const noexcept {
    if (at + ascii.size() > size()) {
      return false;
    }
    for (std::size_t k = 0; k < ascii.size(); ++k) {
      if ((*this)[at + k] != static_cast<char32_t>(ascii[k])) {
        return false;
      }
    }
    return true;
  }

  // The index just after the next `end` at or after `at`, or the size when there is none.
  std::size_t skipPast(std::size_t at, std::string_view end) const noexcept {
    for (; at < size(); ++at) {
      if (startsWith(at, end)) {
        return at + end.size();
      }
    }
    return size();
  }

 private:
  std::string_view m_bytes;
  std::size_t m_width = 1;
  bool m_bigEndian = false;
};

bool isSpace(char32_t c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The index just past the '>' that ends a document type declaration. Its internal subset in brackets may hold '>'
// of its own; brackets are counted without regard to quotes, as the property-tree parser counts them.
std::size_t pastDoctype(const CodeUnits& text, std::size_t at) {
  std::size_t brackets = 0;
  for (; at < text.size(); ++at) {
    const char32_t c = text[at];
    if (c == '[') {
      ++brackets;
    } else if (c == ']' && brackets > 0) {
      --brackets;
    } else if (c == '>' && brackets == 0) {
      return at + 1;
    }
  }
  return text.size();
}

bool isNamespaceDeclaration(const CodeUnits& text, std::size_t start, std::size_t length) {
  return (length == 5 && text.startsWith(start, "xmlns")) || (length > 6 && text.startsWith(start, "xmlns:"));
}

// Counts what the document holds and stops at the first count above its limit.
class ShapeCount {
 public:
  explicit ShapeCount(const XmlShapeLimits& limits) : m_limits(limits) {}

  std::optional<XmlShapeFault> scan(const CodeUnits& text) {
    const std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size && !m_fault) {
      if (text[i] != '<') {
        ++i;
      } else if (text.startsWith(i, "<!--")) {
        i = text.skipPast(i + 4, "-->");
      } else if (text.startsWith(i, "<![CDATA[")) {
        i = text.skipPast(i + 9, "]]>");
      } else if (text.startsWith(i, "<?")) {
        i = text.skipPast(i + 2, "?>");
      } else if (text.startsWith(i, "<!DOCTYPE") && i + 9 < size && isSpace(text[i + 9])) {
        i = pastDoctype(text, i + 10);
      } else if (text.startsWith(i, "<!")) {
        i = text.skipPast(i + 2, ">");
      } else if (text.startsWith(i, "</")) {
        m_depth -= m_depth > 0 ? 1 : 0;
        i = text.skipPast(i + 2, ">");
      } else {
        i = startTag(text, i + 1);
      }
    }
    return m_fault;
  }

 private:
  // Counts the start tag whose name begins at `i`; the index past its '>'. The word before each '=' outside quoted
  // values names an attribute, so no attribute the parser reads goes uncounted.
  std::size_t startTag(const CodeUnits& text, std::size_t i) {
    const std::size_t size = text.size();
    std::size_t attributes = 0;
    std::size_t declarations = 0;
    std::size_t wordStart = 0;
    std::size_t wordLength = 0;
    bool inWord = false;
    char32_t previous = 0;
    for (; i < size && text[i] != '>'; ++i) {
      const char32_t c = text[i];
      if (c == '"' || c == '\'') {
        while (i + 1 < size && text[i + 1] != c) ++i;
        ++i;
        inWord = false;
      } else if (c == '=') {
        const bool declaration = isNamespaceDeclaration(text, wordStart, wordLength);
        if (++(declaration ? declarations : attributes) > m_limits.maxAttributesPerElement) {
          return fail(declaration ? XmlShapeFault::TooManyNamespaceDeclarationsOnElement
                                  : XmlShapeFault::TooManyAttributesOnElement);
        }
        if (++m_attributes > m_limits.maxAttributes) {
          return fail(XmlShapeFault::TooManyAttributes);
        }
        inWord = false;
      } else if (isSpace(c)) {
        inWord = false;
      } else if (!inWord) {
        inWord = true;
        wordStart = i;
        wordLength = 1;
      } else {
        ++wordLength;
      }
      previous = c;
    }
    if (++m_elements > m_limits.maxElements) {
      return fail(XmlShapeFault::TooManyElements);
    }
    // Only "/>" closes the element: whatever else the parser accepts or refuses, the depth is not below its own.
    if (previous != '/' && ++m_depth > m_limits.maxDepth) {
      return fail(XmlShapeFault::TooDeep);
    }
    return i + 1;
  }

  std::size_t fail(XmlShapeFault fault) {
    m_fault = fault;
    return 0;
  }

  const XmlShapeLimits& m_limits;
  std::optional<XmlShapeFault> m_fault;
  std::size_t m_depth = 0;
  std::size_t m_elements = 0;
  std::size_t m_attributes = 0;
};

}  // namespace

std::optional<XmlShapeFault> findXmlShapeFault(std::string_view text, const XmlShapeLimits& limits) {
  if (text.size() > limits.maxBytes) {
    return XmlShapeFault::TooLarge;
  }
  if (text.starts_with("\x4C\x6F\xA7\x94")) {
    return XmlShapeFault::Ebcdic;
  }
  return ShapeCount(limits).scan(CodeUnits(text));
}

std::string describeXmlShapeFault(XmlShapeFault fault, const XmlShapeLimits& limits) {
  switch (fault) {
    case XmlShapeFault::TooLarge:
      return "larger than " + std::to_string(limits.maxBytes) + " bytes";
    case XmlShapeFault::Ebcdic:
      return "in an EBCDIC encoding";
    case XmlShapeFault::TooDeep:
      return "elements nested deeper than " + std::to_string(limits.maxDepth) + " levels";
    case XmlShapeFault::TooManyAttributesOnElement:
      return "an element with more than " + std::to_string(limits.maxAttributesPerElement) + " attributes";
    case XmlShapeFault::TooManyNamespaceDeclarationsOnElement:
      return "an element with more than " + std::to_string(limits.maxAttributesPerElement) + " namespace declarations";
    case XmlShapeFault::TooManyElements:
      return "more than " + std::to_string(limits.maxElements) + " elements";
    case XmlShapeFault::TooManyAttributes:
      return "more than " + std::to_string(limits.maxAttributes) + " attributes";
  }
  return {};
}

}  // namespace support
