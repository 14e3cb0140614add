#include "support/UrlForMessages.h"

#include <algorithm>

#include "support/EscapeControlCharacters.h"

namespace support {
namespace {

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool isSchemeCharacter(char c) {
  return isAsciiLetter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

bool isScheme(std::string_view text) {
  if (text.empty() || !isAsciiLetter(text.front())) return false;
  for (const char c : text) {
    if (!isSchemeCharacter(c)) return false;
  }
  return true;
}

// Splits `text` at the first of `delimiters`: returns the text before it and leaves the rest from it on.
std::string_view takeUntil(std::string_view& text, std::string_view delimiters) {
  const std::size_t end = std::min(text.find_first_of(delimiters), text.size());
  const std::string_view taken = text.substr(0, end);
  text.remove_prefix(end);
  return taken;
}

// What a message never shows of a URL: [userinfoBegin, userinfoEnd) and everything from tailBegin on.
struct HiddenUrlParts {
  std::size_t userinfoBegin;
  std::size_t userinfoEnd;
  std::size_t tailBegin;
};

// Readers of URLs differ (libcurl takes "http:/u:p@h/", "http:///u:p@h/" and "u:p@h/" all as carrying userinfo), so
// the authority is taken to start after leading blanks, a "scheme:" that slashes follow, and any slashes; when no
// slash follows the first ':', the text itself is the authority. The userinfo search runs to the first '/', so a
// '?' or '#' inside a password does not end it early.
HiddenUrlParts findHiddenUrlParts(std::string_view url) {
  std::size_t authority = 0;
  while (authority < url.size() && static_cast<unsigned char>(url[authority]) <= ' ') ++authority;
  if (const std::size_t mark = url.find_first_of(":/?#@", authority);
      mark != std::string_view::npos && url[mark] == ':' && url.substr(mark + 1).starts_with('/')) {
    authority = mark + 1;
  }
  while (authority < url.size() && url[authority] == '/') ++authority;
  const std::size_t tail = std::min(url.find_first_of("?#", authority), url.size());
  const std::size_t slash = std::min(url.find('/', authority), url.size());
  const std::size_t lastAt = url.substr(0, slash).rfind('@');
  const std::size_t userinfoEnd = lastAt == std::string_view::npos ? authority : std::min(lastAt + 1, tail);
  return HiddenUrlParts{authority, userinfoEnd, tail};
}

}  // namespace

UrlComponents splitUrl(std::string_view url) {
  UrlComponents components;
  std::string_view rest = url;
  const std::size_t separator = rest.find(':');
  if (separator != std::string_view::npos && isScheme(rest.substr(0, separator)) &&
      rest.substr(separator + 1).starts_with('/')) {
    components.scheme = rest.substr(0, separator);
    components.hasAuthority = true;
    // libcurl reads "http:/h" and "http:///h" as "http://h": so does this.
    rest.remove_prefix(std::min(rest.find_first_not_of('/', separator + 1), rest.size()));
    std::string_view authority = takeUntil(rest, "/?#");
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
      components.userinfo = authority.substr(0, at);
      authority.remove_prefix(at + 1);
    }
    const std::size_t hostEnd =
        authority.starts_with('[') ? std::min(authority.find(']'), authority.size() - 1) + 1 : authority.find(':');
    components.host = authority.substr(0, hostEnd);
    if (hostEnd < authority.size()) {
      // What follows the host is ':' and the port; anything else there stays with the port for the caller to judge.
      components.port = authority.substr(hostEnd + (authority[hostEnd] == ':' ? 1 : 0));
    }
  }
  components.path = takeUntil(rest, "?#");
  components.query = takeUntil(rest, "#");
  components.fragment = rest;
  return components;
}

std::string urlForMessages(std::string_view url) {
  const HiddenUrlParts hidden = findHiddenUrlParts(url);
  std::string shown(url.substr(0, hidden.userinfoBegin));
  shown.append(url.substr(hidden.userinfoEnd, hidden.tailBegin - hidden.userinfoEnd));
  return escapeControlCharacters(shown);
}

std::string urlMaskedForMessages(std::string_view url, char mask) {
  const HiddenUrlParts hidden = findHiddenUrlParts(url);
  std::string masked(url);
  std::fill(masked.begin() + static_cast<std::ptrdiff_t>(hidden.userinfoBegin),
            masked.begin() + static_cast<std::ptrdiff_t>(hidden.userinfoEnd), mask);
  std::fill(masked.begin() + static_cast<std::ptrdiff_t>(hidden.tailBegin), masked.end(), mask);
  return masked;
}

}  // namespace support
