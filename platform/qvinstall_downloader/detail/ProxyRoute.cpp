/*
 * Works out, before a transfer starts, which proxy would serve it, following libcurl's rules for
 * the environment. `proxyFor` goes from the loopback test to the "no_proxy" list and then to the
 * proxy variables, and stops at the first that decides. List entries are compared bit by bit when
 * the host is an address and by name ending otherwise. Nothing is kept between calls: the
 * environment comes in through the lookup, so a caller can supply its own values.
 */
#include "qvinstall_downloader/detail/ProxyRoute.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <memory>

#include "support/AsciiCase.h"
#include "support/LoopbackHost.h"

namespace install::downloader::detail {
namespace {

struct UrlDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
  void operator()(char* part) const { curl_free(part); }
};

// libcurl allocates the part, so it is copied and then released with `curl_free`. A part the URL
// lacks gives nullopt.
std::optional<std::string> urlPart(CURLU* url, CURLUPart which) {
  char* raw = nullptr;
  if (curl_url_get(url, which, &raw, 0) != CURLUE_OK) return std::nullopt;
  const std::unique_ptr<char, UrlDeleter> part(raw);
  return std::string(part.get());
}

// "[::1]" becomes "::1"; a lone "[" stays as it is, because one character cannot be a pair.
std::string_view withoutBrackets(std::string_view host) {
  return host.size() > 1 && host.front() == '[' && host.back() == ']' ? host.substr(1, host.size() - 2) : host;
}

// An address in network order: 4 bytes for IPv4, 16 for IPv6; size 0 when `text` is no address.
struct Address {
  std::array<unsigned char, 16> bytes{};
  std::size_t size = 0;
};

Address readAddress(std::string_view text) {
  const std::string address(withoutBrackets(text));
  Address parsed;
  // `inet_pton` wants all four decimal parts, so a short form such as "10.1" is treated as a name.
  if (::inet_pton(AF_INET, address.c_str(), parsed.bytes.data()) == 1) {
    parsed.size = 4;
  } else if (::inet_pton(AF_INET6, address.c_str(), parsed.bytes.data()) == 1) {
    parsed.size = 16;
  }
  return parsed;
}

// True when the first `bits` bits of the two addresses of one family agree.
bool samePrefix(const Address& a, const Address& b, std::size_t bits) {
  // An IPv4 and an IPv6 address never match, nor does an entry that is no address (size 0). A
  // prefix longer than the address, such as /33 for IPv4, matches nothing.
  if (a.size != b.size || bits > a.size * 8) return false;
  const std::size_t whole = bits / 8;
  if (!std::equal(a.bytes.begin(), a.bytes.begin() + static_cast<std::ptrdiff_t>(whole), b.bytes.begin())) {
    return false;
  }
  const std::size_t rest = bits % 8;
  const auto mask = static_cast<unsigned char>(0xff << (8 - rest));
  return rest == 0 || (a.bytes[whole] & mask) == (b.bytes[whole] & mask);
}

bool entryNames(std::string_view entry, std::string_view host, const Address& hostAddress) {
  if (hostAddress.size > 0) {
    const std::size_t slash = entry.find('/');
    const Address network = readAddress(entry.substr(0, slash));
    // Without a slash the whole address must agree: 32 or 128 bits.
    std::size_t bits = hostAddress.size * 8;
    if (slash != std::string_view::npos) {
      const std::string_view digits = entry.substr(slash + 1);
      // Parsing must reach the end of the entry, so "/8x" names nothing.
      if (std::from_chars(digits.data(), digits.data() + digits.size(), bits).ptr != digits.data() + digits.size()) {
        return false;
      }
    }
    return samePrefix(network, hostAddress, bits);
  }
  if (entry.starts_with('.')) entry.remove_prefix(1);
  // The size check keeps the subtraction for the tail from wrapping.
  if (entry.empty() || entry.size() > host.size()) return false;
  const std::string_view tail = host.substr(host.size() - entry.size());
  return support::equalsIgnoringAsciiCase(tail, entry) &&
         (entry.size() == host.size() || host[host.size() - entry.size() - 1] == '.');
}

// A variable that is set but empty ends the search as well, so an empty "https_proxy" keeps
// "all_proxy" from being used.
std::optional<std::string> firstSet(const EnvironmentLookup& environment, std::initializer_list<std::string> names) {
  for (const std::string& name : names) {
    if (std::optional<std::string> value = environment(name)) return value;
  }
  return std::nullopt;
}

}  // namespace

std::optional<UrlTarget> readUrlTarget(const std::string& url) {
  const std::unique_ptr<CURLU, UrlDeleter> handle(curl_url());
  // Schemes this libcurl does not support are still parsed; `isProxyScheme` is what turns
  // unsuitable proxies away.
  if (!handle || curl_url_set(handle.get(), CURLUPART_URL, url.c_str(),
                              CURLU_GUESS_SCHEME | CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
    return std::nullopt;
  }
  std::optional<std::string> scheme = urlPart(handle.get(), CURLUPART_SCHEME);
  std::optional<std::string> host = urlPart(handle.get(), CURLUPART_HOST);
  if (!scheme || !host) return std::nullopt;
  return UrlTarget{support::asciiLowerCase(*scheme), std::move(*host)};
}

bool noProxyNames(std::string_view noProxy, std::string_view host) {
  // Only a list that is exactly "*" names all hosts; inside a longer list the star is compared as
  // ordinary text.
  if (noProxy == "*") return true;
  const std::string_view name = withoutBrackets(host);
  const Address hostAddress = readAddress(name);
  constexpr std::string_view kSeparators = ", \t";
  std::size_t at = noProxy.find_first_not_of(kSeparators);
  while (at != std::string_view::npos) {
    // The last entry has no separator after it; `min` turns npos into the end of the list.
    const std::size_t end = std::min(noProxy.find_first_of(kSeparators, at), noProxy.size());
    if (entryNames(noProxy.substr(at, end - at), name, hostAddress)) return true;
    at = noProxy.find_first_not_of(kSeparators, end);
  }
  return false;
}

std::string proxyFor(const UrlTarget& target, const EnvironmentLookup& environment) {
  if (support::isLoopbackHost(target.host)) return {};
  if (const std::optional<std::string> noProxy = firstSet(environment, {"no_proxy", "NO_PROXY"});
      noProxy && noProxyNames(*noProxy, target.host)) {
    return {};
  }
  // A CGI program gets the request's "Proxy:" header as HTTP_PROXY: libcurl never reads it, neither does this.
  std::optional<std::string> proxy =
      target.scheme == "http"
          ? firstSet(environment, {"http_proxy"})
          : firstSet(environment, {target.scheme + "_proxy", support::asciiUpperCase(target.scheme + "_proxy")});
  if (!proxy) proxy = firstSet(environment, {"all_proxy", "ALL_PROXY"});
  return proxy.value_or(std::string());
}

// Compares exactly, so the scheme must be in small letters, as `readUrlTarget` returns it.
bool isProxyScheme(std::string_view scheme) {
  for (const std::string_view kind : {"http", "https", "socks", "socks4", "socks4a", "socks5", "socks5h"}) {
    if (scheme == kind) return true;
  }
  return false;
}

bool mayCarryHeadersThrough(const UrlTarget& target, const UrlTarget& proxy) {
  return (target.scheme == "https" && proxy.scheme == "https") || support::isLoopbackHost(proxy.host);
}

}  // namespace install::downloader::detail
