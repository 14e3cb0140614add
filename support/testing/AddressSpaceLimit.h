#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace support::testing {

/// True when a limit on the address space measures the memory code takes; false under a sanitizer, whose shadow
/// memory reserves far more address space than any limit a test would set.
bool addressSpaceLimitApplies();

/// How `body` ended in a child process under a limit on its address space.
enum class LimitedRun { Returned, OutOfMemory, Threw, Crashed };

/// Runs `body` in a child process whose address space (RLIMIT_AS) may grow by `bytes` beyond what the process holds
/// when it starts: Returned when it returned, OutOfMemory when it threw std::bad_alloc, Threw for any other exception,
/// Crashed when the child ended otherwise.
LimitedRun runWithAddressSpaceLimit(std::uint64_t bytes, const std::function<void()>& body);

/// The outcome as text, for a test's expectation.
std::string toString(LimitedRun outcome);

}  // namespace support::testing
