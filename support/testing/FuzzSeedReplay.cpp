// The main of `<fuzz target>_seed_replay`: runs every seed of the target through its fuzz entry point once, so that an
// ordinary build checks that the seeds are handled (and the sanitizer builds that they are handled cleanly).

#include <cstdint>
#include <cstdio>

#include "support/testing/FuzzSeeds.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main() {
  for (const support::testing::FuzzSeed& seed : support::testing::fuzzSeeds()) {
    std::printf("%s (%zu bytes)\n", seed.name.c_str(), seed.bytes.size());
    std::fflush(stdout);
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(seed.bytes.data()), seed.bytes.size());
  }
  return 0;
}
