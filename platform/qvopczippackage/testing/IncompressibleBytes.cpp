/*
 * Fills a string from a fixed-seed linear congruential generator modulo 2^64, keeping the top byte
 * of each state, since low bits repeat soonest.
 */
#include "qvopczippackage/testing/IncompressibleBytes.h"

#include <cstdint>

namespace opc::zippackage::testing {

std::string incompressibleBytes(std::size_t size) {
  std::string bytes(size, '\0');
  std::uint64_t state = 0x9E3779B97F4A7C15ull;
  for (char& byte : bytes) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    byte = static_cast<char>(state >> 56);
  }
  return bytes;
}

}  // namespace opc::zippackage::testing
