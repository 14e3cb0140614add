#include "apps/appbundle/detail/ManifestShape.h"

namespace CalderWyn::addons::apps::detail {
namespace {

// The text as a sequence of code units of one width and byte order, as the XML parser detects them from the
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

bool isNamespaceDeclaration(const CodeUnits& text, std::size_t start, std::size_t length) {
  return (length == 5 && text.startsWith(start, "xmlns")) || (length > 6 && text.startsWith(start, "xmlns:"));
}

std::string tooMany(const char* what) {
  return "an element has more than " + std::to_string(kMaxAttributesPerElement) + " " + what;
}

}  // namespace

std::optional<std::string> findManifestShapeFault(std::string_view bytes) {
  if (bytes.size() > kMaxManifestBytes) {
    return "it is larger than " + std::to_string(kMaxManifestBytes) + " bytes";
  }
  if (bytes.starts_with("\x4C\x6F\xA7\x94")) {
    return std::string("it is in an EBCDIC encoding");
  }
  const CodeUnits text(bytes);
  const std::size_t size = text.size();
  std::size_t depth = 0;
  std::size_t i = 0;
  while (i < size) {
    if (text[i] != '<') {
      ++i;
    } else if (text.startsWith(i, "<!--")) {
      i = text.skipPast(i + 4, "-->");
    } else if (text.startsWith(i, "<![CDATA[")) {
      i = text.skipPast(i + 9, "]]>");
    } else if (text.startsWith(i, "<?")) {
      i = text.skipPast(i + 2, "?>");
    } else if (text.startsWith(i, "<!")) {
      i = text.skipPast(i + 2, ">");  // a document type declaration, which the parser refuses anyway
    } else if (text.startsWith(i, "</")) {
      depth -= depth > 0 ? 1 : 0;
      i = text.skipPast(i + 2, ">");
    } else {
      // A start tag: the word before each '=' outside quoted values names an attribute.
      std::size_t attributes = 0;
      std::size_t declarations = 0;
      std::size_t wordStart = 0;
      std::size_t wordLength = 0;
      bool inWord = false;
      char32_t lastNonSpace = 0;
      for (++i; i < size && text[i] != '>'; ++i) {
        const char32_t c = text[i];
        if (c == '"' || c == '\'') {
          while (i + 1 < size && text[i + 1] != c) ++i;
          ++i;
          inWord = false;
        } else if (c == '=') {
          if (isNamespaceDeclaration(text, wordStart, wordLength) ? ++declarations > kMaxAttributesPerElement
                                                                  : ++attributes > kMaxAttributesPerElement) {
            return tooMany(declarations > kMaxAttributesPerElement ? "namespace declarations" : "attributes");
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
        if (!isSpace(c)) lastNonSpace = c;
      }
      ++i;
      if (lastNonSpace != '/' && ++depth > kMaxManifestDepth) {
        return "its elements are nested deeper than " + std::to_string(kMaxManifestDepth) + " levels";
      }
    }
  }
  return std::nullopt;
}

}  // namespace CalderWyn::addons::apps::detail
