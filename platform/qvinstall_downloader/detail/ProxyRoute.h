#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace install::downloader::detail {

/// The scheme (in small letters) and host of a URL as libcurl reads it, a missing scheme guessed as libcurl guesses
/// it; nullopt when libcurl cannot read the text as a URL.
struct UrlTarget {
  std::string scheme;
  std::string host;  ///< an IPv6 address keeps its brackets
};
std::optional<UrlTarget> readUrlTarget(const std::string& url);

/// The value of one environment variable; nullopt when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

/// True when the `no_proxy` list names `host`, as libcurl matches it: "*" alone names every host; each entry, split at
/// commas and white space, names itself and, without a leading dot, every name below it; an address entry may carry a
/// "/bits" prefix length.
bool noProxyNames(std::string_view noProxy, std::string_view host);

/// The proxy that serves a transfer of `target`, or "" when it goes directly: directly to a loopback host (no proxy
/// can reach this machine's loopback) and to a host that "no_proxy" (or "NO_PROXY") names; otherwise through
/// "<scheme>_proxy", "<SCHEME>_PROXY" (never "HTTP_PROXY", as libcurl), "all_proxy" or "ALL_PROXY", the first that is
/// set, an empty value meaning directly.
std::string proxyFor(const UrlTarget& target, const EnvironmentLookup& environment);

/// True when libcurl takes `scheme` as the kind of a proxy (http, https and the socks kinds).
bool isProxyScheme(std::string_view scheme);

/// True when headers the caller set (they may hold credentials) may go to `target` through `proxy`: the proxy sees
/// them in clear unless both are https, so only then, or when the proxy is on a loopback address.
bool mayCarryHeadersThrough(const UrlTarget& target, const UrlTarget& proxy);

}  // namespace install::downloader::detail
