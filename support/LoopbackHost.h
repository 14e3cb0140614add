#pragma once

#include <string_view>

namespace support {

/// True when `host`, as a URL writes it, names this machine's loopback: "localhost" in any letter case, a dotted IPv4
/// address in 127.0.0.0/8 or the bracketed IPv6 address ::1. Names are taken literally, never resolved, and only the
/// strict forms count (not "127.1", not an IPv4-mapped IPv6 address).
bool isLoopbackHost(std::string_view host);

}  // namespace support
