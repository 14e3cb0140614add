#include "installer/repo/fetch/detail/BearerTokenTransport.h"

#include <stdexcept>
#include <string>

#include "support/AsciiCase.h"
#include "support/EscapeControlCharacters.h"
#include "support/LoopbackHost.h"
#include "support/UrlForMessages.h"

namespace install::repository_adapter::detail {
bool mayCarryBearerToken(std::string_view url) {
  const support::UrlComponents components = support::splitUrl(url);
  return components.hasAuthority &&
         (support::equalsIgnoringAsciiCase(components.scheme, "https") || support::isLoopbackHost(components.host));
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
