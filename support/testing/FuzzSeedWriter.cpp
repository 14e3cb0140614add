// The main of `<fuzz target>_seeds <folder>`: writes the target's seed corpus into the folder, one file per seed.

#include <cstdio>
#include <filesystem>

#include "support/testing/FuzzSeeds.h"
#include "support/testing/ScratchFolder.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
    return 2;
  }
  for (const support::testing::FuzzSeed& seed : support::testing::fuzzSeeds()) {
    support::testing::writeText(std::filesystem::path(argv[1]) / seed.name, seed.bytes);
  }
  return 0;
}
