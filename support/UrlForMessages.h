#pragma once

#include <string>
#include <string_view>

namespace support {

/// The components of a URL "scheme://userinfo@host:port/path?query#fragment", as views into it. A text without "://"
/// after a valid scheme has no scheme and no authority: all of it is path, query and fragment.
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

/// The URL as messages, log lines and telemetry records show it: without userinfo and query, control characters
/// escaped. Every URL that goes into a message goes through this function.
std::string urlForMessages(std::string_view url);

}  // namespace support
