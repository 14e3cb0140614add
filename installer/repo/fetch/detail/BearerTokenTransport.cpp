#include "installer/repo/fetch/detail/BearerTokenTransport.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>

#include "support/EscapeControlCharacters.h"
#include "support/UrlForMessages.h"

namespace install::repository_adapter::detail {
namespace {

bool equalsIgnoringCase(std::string_view text, std::string_view lowerCase) {
  return std::equal(text.begin(), text.end(), lowerCase.begin(), lowerCase.end(),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

bool isLoopbackHost(std::string_view host) {
  if (equalsIgnoringCase(host, "localhost")) {
    return true;
  }
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
    const std::string address(host.substr(1, host.size() - 2));
    in6_addr parsed{};
    return ::inet_pton(AF_INET6, address.c_str(), &parsed) == 1 && IN6_IS_ADDR_LOOPBACK(&parsed);
  }
  // Only the strict dotted form: four decimal numbers, as inet_pton reads them.
  const std::string address(host);
  in_addr parsed{};
  return ::inet_pton(AF_INET, address.c_str(), &parsed) == 1 && (ntohl(parsed.s_addr) >> 24) == 127;
}

}  // namespace

bool mayCarryBearerToken(std::string_view url) {
  const support::UrlComponents components = support::splitUrl(url);
  return components.hasAuthority && (equalsIgnoringCase(components.scheme, "https") || isLoopbackHost(components.host));
}

void requireBearerTokenTransport(std::string_view url) {
  if (mayCarryBearerToken(url)) {
    return;
  }
  const support::UrlComponents components = support::splitUrl(url);
  throw std::runtime_error(
      "Refused to send the access token over " + support::escapeControlCharacters(components.scheme) + ":// to host '" +
      support::escapeControlCharacters(components.host) + "': only https:// or a loopback address may carry it");
}

}  // namespace install::repository_adapter::detail
