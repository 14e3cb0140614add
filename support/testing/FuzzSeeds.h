#pragma once

#include <string>
#include <vector>

namespace support::testing {

/// One input of a fuzz target's seed corpus.
struct FuzzSeed {
  std::string name;
  std::string bytes;
};

/// The seed corpus of a fuzz target, generated (large inputs need no files in the repository). Each fuzz target
/// with seeds defines it in its seed source; FuzzSeedWriter.cpp and FuzzSeedReplay.cpp give it a main.
std::vector<FuzzSeed> fuzzSeeds();

}  // namespace support::testing
