#include "qvinstall_downloader/testing/NetworkNamespace.h"

#include <arpa/inet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

namespace install::downloader::testing {
namespace {

ifreq interfaceRequest(const char* name) {
  ifreq request{};
  std::strncpy(request.ifr_name, name, IFNAMSIZ - 1);
  return request;
}

void setAddress(ifreq& request, const char* text) {
  auto* address = reinterpret_cast<sockaddr_in*>(&request.ifr_addr);
  address->sin_family = AF_INET;
  ::inet_pton(AF_INET, text, &address->sin_addr);
}

// Brings the namespace's loopback device up and gives it `address`/32 as a second address; "" or what failed.
std::string prepareLoopback(const std::string& address) {
  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return std::string("socket: ") + std::strerror(errno);
  ifreq device = interfaceRequest("lo");
  ifreq alias = interfaceRequest("lo:1");
  setAddress(alias, address.c_str());
  ifreq mask = interfaceRequest("lo:1");
  setAddress(mask, "255.255.255.255");
  bool configured = ::ioctl(fd, SIOCGIFFLAGS, &device) == 0;
  device.ifr_flags = static_cast<short>(device.ifr_flags | IFF_UP);
  configured = configured && ::ioctl(fd, SIOCSIFFLAGS, &device) == 0 && ::ioctl(fd, SIOCSIFADDR, &alias) == 0 &&
               ::ioctl(fd, SIOCSIFNETMASK, &mask) == 0;
  const std::string failure = configured ? std::string() : std::string("configuring lo: ") + std::strerror(errno);
  ::close(fd);
  return failure;
}

}  // namespace

std::string runInNetworkNamespace(const std::string& address, const std::function<void()>& body) {
  std::string reason;
  // A network namespace belongs to the thread that makes it: the test's own thread keeps the machine's.
  std::thread inside([&] {
    if (::unshare(CLONE_NEWNET) != 0) {
      reason = std::string("no network namespace (unshare needs root): ") + std::strerror(errno);
      return;
    }
    reason = prepareLoopback(address);
    if (reason.empty()) body();
  });
  inside.join();
  return reason;
}

}  // namespace install::downloader::testing
