#pragma once

#include <cstdint>
#include <utility>

namespace krotag::detail {

/// The seconds to zero day and the 64-bit entropy value of the calling thread's next identifier: a fresh draw
/// from the thread's engine in a new second, otherwise the thread's previous value minus 1.
std::pair<std::uint32_t, std::uint64_t> generateClockAndEntropy();

/// Seed of a thread's engine: one random-device value (the time when the device fails) XOR the hash of the
/// calling thread's id.
std::uint64_t makeThreadSeed();

}  // namespace krotag::detail
