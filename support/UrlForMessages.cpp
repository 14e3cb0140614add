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

// Splits `text` at the first of `delimiters`: the part before it, and the rest from it on.
std::string_view takeUntil(std::string_view& text, std::string_view delimiters) {
  const std::size_t end = std::min(text.find_first_of(delimiters), text.size());
  const std::string_view taken = text.substr(0, end);
  text.remove_prefix(end);
  return taken;
}

}  // namespace

UrlPieces splitUrl(std::string_view url) {
  UrlPieces pieces;
  std::string_view rest = url;
  const std::size_t separator = rest.find("://");
  if (separator != std::string_view::npos && isScheme(rest.substr(0, separator))) {
    pieces.scheme = rest.substr(0, separator);
    pieces.hasAuthority = true;
    rest.remove_prefix(separator + 3);
    std::string_view authority = takeUntil(rest, "/?#");
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
      pieces.userinfo = authority.substr(0, at);
      authority.remove_prefix(at + 1);
    }
    const std::size_t hostEnd =
        authority.starts_with('[') ? std::min(authority.find(']'), authority.size() - 1) + 1 : authority.find(':');
    pieces.host = authority.substr(0, hostEnd);
    if (hostEnd < authority.size()) {
      // What follows the host is ':' and the port; anything else there stays with the port for the caller to judge.
      pieces.port = authority.substr(hostEnd + (authority[hostEnd] == ':' ? 1 : 0));
    }
  }
  pieces.path = takeUntil(rest, "?#");
  pieces.query = takeUntil(rest, "#");
  pieces.fragment = rest;
  return pieces;
}

std::string urlForMessages(std::string_view url) {
  const UrlPieces pieces = splitUrl(url);
  std::string shown;
  if (pieces.hasAuthority) {
    shown.append(pieces.scheme).append("://").append(pieces.host);
    if (!pieces.port.empty()) shown.append(":").append(pieces.port);
  }
  shown.append(pieces.path).append(pieces.fragment);
  return escapeControlCharacters(shown);
}

}  // namespace support
