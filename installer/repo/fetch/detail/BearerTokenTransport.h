#pragma once

#include <string_view>

namespace install::repository_adapter::detail {

/// True when a bearer token may be sent to `url`: over https, or to a loopback address (127.0.0.0/8, ::1,
/// localhost), whose traffic never leaves the machine. Host names are taken literally, never resolved.
bool mayCarryBearerToken(std::string_view url);

/// Throws std::runtime_error naming the scheme and host (never the token) unless `mayCarryBearerToken(url)`.
void requireBearerTokenTransport(std::string_view url);

}  // namespace install::repository_adapter::detail
