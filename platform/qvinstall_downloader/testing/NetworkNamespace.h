#pragma once

#include <functional>
#include <string>

namespace install::downloader::testing {

/// Runs `body` on a thread of its own inside a new network namespace whose loopback device is up and also carries the
/// IPv4 `address`, so that a test can talk to an address that is not loopback while no packet leaves the machine.
/// Threads that `body` starts share the namespace. Returns "" once `body` has run, or why no namespace could be made
/// (it takes root) without running it.
std::string runInNetworkNamespace(const std::string& address, const std::function<void()>& body);

}  // namespace install::downloader::testing
