#include "support/LoopbackHost.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <string>

#include "support/AsciiCase.h"

namespace support {

bool isLoopbackHost(std::string_view host) {
  if (equalsIgnoringAsciiCase(host, "localhost")) {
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

}  // namespace support
