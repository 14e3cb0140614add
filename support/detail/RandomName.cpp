/*
 * Draws twelve bytes from the kernel's random source, or from a generator seeded by clock and
 * counter when that source cannot deliver at once, and maps each byte to a letter or digit.
 */
#include "support/detail/RandomName.h"

#include <sys/random.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>

namespace support::detail {

std::string randomNameSuffix() {
  static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::array<std::uint8_t, 12> bytes{};
  if (::getrandom(bytes.data(), bytes.size(), GRND_NONBLOCK) != static_cast<ssize_t>(bytes.size())) {
    // Without entropy the name only needs to be unique; O_EXCL rejects a collision anyway.
    static std::atomic<std::uint64_t> counter{0};
    std::uint64_t seed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                         (counter.fetch_add(1) * 0x9e3779b97f4a7c15ull);
    for (std::uint8_t& b : bytes) {
      seed = seed * 6364136223846793005ull + 1442695040888963407ull;
      b = static_cast<std::uint8_t>(seed >> 56);
    }
  }
  std::string name;
  for (const std::uint8_t b : bytes) {
    // The - 1 leaves out the terminating NUL, so the modulus is 36: byte 40 gives index 4, 'e'.
    name += kAlphabet[b % (sizeof(kAlphabet) - 1)];
  }
  return name;
}

}  // namespace support::detail
