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

}  // namespace

UrlComponents splitUrl(std::string_view url) {
  UrlComponents components;
  std::string_view rest = url;
  const std::size_t separator = rest.find("://");
  if (separator != std::string_view::npos && isScheme(rest.substr(0, separator))) {
    components.scheme = rest.substr(0, separator);
    components.hasAuthority = true;
    rest.remove_prefix(separator + 3);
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
  const UrlComponents components = splitUrl(url);
  std::string shown;
  if (components.hasAuthority) {
    shown.append(components.scheme).append("://").append(components.host);
    if (!components.port.empty()) shown.append(":").append(components.port);
  }
  shown.append(components.path).append(components.fragment);
  return escapeControlCharacters(shown);
}

}  // namespace support
