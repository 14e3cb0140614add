/*
 * Accepts an identifier by its beginning alone: the constructor needs schemeLength() to find a
 * scheme, and what follows the colon is not checked. The text is kept exactly as given.
 */
#include "qvflstoragevfs/AbsoluteIRI.h"

#include <stdexcept>

#include "qvi18n/i18n.h"

namespace foundation::storage::vfs {
namespace {

bool isAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

bool isSchemeCharacter(char16_t c) {
  return isAsciiLetter(c) || (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.';
}

// Length of the scheme that begins `text`, or 0 when the text has none.
std::size_t schemeLength(const std::u16string& text) {
  if (text.empty() || !isAsciiLetter(text.front())) {
    return 0;
  }
  std::size_t end = 1;
  while (end < text.size() && isSchemeCharacter(text[end])) {
    ++end;
  }
  return end < text.size() && text[end] == u':' ? end : 0;
}

}  // namespace

AbsoluteIRI::AbsoluteIRI(std::u16string text) : m_text(std::move(text)) {
  if (schemeLength(m_text) == 0) {
    throw std::invalid_argument("Not an absolute IRI: " + fl::i18n::to_string(m_text));
  }
}

AbsoluteIRI AbsoluteIRI::fromLocalPath(const std::u16string& path) {
  if (path.empty() || path.front() != u'/') {
    throw std::invalid_argument("Not an absolute local path: " + fl::i18n::to_string(path));
  }
  return AbsoluteIRI(u"file://" + path);
}

std::u16string AbsoluteIRI::scheme() const { return m_text.substr(0, schemeLength(m_text)); }

}  // namespace foundation::storage::vfs
