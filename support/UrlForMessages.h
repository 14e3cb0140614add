#pragma once

#include <string>
#include <string_view>

namespace support {

/// The components of a URL "scheme://userinfo@host:port/path?query#fragment", as views into it. Any number of slashes
/// may follow the scheme's ':', as libcurl allows; a text without a valid scheme, a ':' and a slash has no scheme and
/// no authority: all of it is path, query and fragment.
struct UrlComponents {
  std::string_view scheme;
  std::string_view userinfo;  ///< without the '@'; the authority's last '@' ends it
  std::string_view host;      ///< an IPv6 address keeps its brackets
  std::string_view port;      ///< without the ':'
  std::string_view path;
  std::string_view query;     ///< with its '?'
  std::string_view fragment;  ///< with its '#'
  bool hasAuthority = false;
};

/// Splits `url` into its components; never fails (a malformed URL still gives components that together are the text).
UrlComponents splitUrl(std::string_view url);

/// The URL as messages, log lines and telemetry records show it: without its userinfo (all of the authority up to its
/// last '@') and without its query and fragment, control characters escaped. The text is read as leniently as any
/// reader of URLs might read it: leading blanks, any scheme or none, any number of slashes or none after it. Every
/// URL that goes into a message goes through this function.
std::string urlForMessages(std::string_view url);

/// The URL with each byte that `urlForMessages` drops replaced by `mask`, and nothing else changed: for excerpts of
/// documents, whose positions must stay true.
std::string urlMaskedForMessages(std::string_view url, char mask);

}  // namespace support
