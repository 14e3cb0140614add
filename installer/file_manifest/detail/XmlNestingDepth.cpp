#include "installer/file_manifest/detail/XmlNestingDepth.h"

namespace install::file_manifest::detail {
namespace {

// The position just past the first `terminator` at or after `from`, or the end of the text.
std::size_t pastTerminator(std::string_view text, std::size_t from, std::string_view terminator) {
  const std::size_t found = text.find(terminator, from);
  return found == std::string_view::npos ? text.size() : found + terminator.size();
}

bool isXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The position just past the '>' that ends a document type declaration, whose internal subset in brackets may hold
// '>' of its own.
std::size_t pastDoctype(std::string_view text, std::size_t from) {
  std::size_t brackets = 0;
  for (std::size_t at = from; at < text.size(); ++at) {
    if (text[at] == '[') {
      ++brackets;
    } else if (text[at] == ']' && brackets > 0) {
      --brackets;
    } else if (text[at] == '>' && brackets == 0) {
      return at + 1;
    }
  }
  return text.size();
}

// Scans an opening tag from just past its '<': the position past its '>' (quoted values may hold '>'), and whether
// the tag closes itself.
std::size_t pastTag(std::string_view text, std::size_t from, bool& selfClosing) {
  char quote = '\0';
  for (std::size_t at = from; at < text.size(); ++at) {
    const char c = text[at];
    if (quote != '\0') {
      if (c == quote) quote = '\0';
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      selfClosing = at > from && text[at - 1] == '/';
      return at + 1;
    }
  }
  selfClosing = false;
  return text.size();
}

}  // namespace

bool nestsDeeperThan(std::string_view text, std::size_t limit) {
  std::size_t depth = 0;
  std::size_t at = 0;
  while ((at = text.find('<', at)) != std::string_view::npos) {
    const std::string_view rest = text.substr(at);
    if (rest.starts_with("<?")) {
      at = pastTerminator(text, at + 2, "?>");
    } else if (rest.starts_with("<!--")) {
      at = pastTerminator(text, at + 4, "-->");
    } else if (rest.starts_with("<![CDATA[")) {
      at = pastTerminator(text, at + 9, "]]>");
    } else if (rest.starts_with("<!DOCTYPE") && rest.size() > 9 && isXmlSpace(rest[9])) {
      at = pastDoctype(text, at + 10);
    } else if (rest.starts_with("<!")) {
      at = pastTerminator(text, at + 2, ">");
    } else if (rest.starts_with("</")) {
      if (depth > 0) --depth;
      at = pastTerminator(text, at + 2, ">");
    } else {
      bool selfClosing = false;
      at = pastTag(text, at + 1, selfClosing);
      if (!selfClosing && ++depth > limit) return true;
    }
  }
  return false;
}

}  // namespace install::file_manifest::detail
