/*
 * Measures whether a piece of code stays within a memory bound by running it in a forked child
 * with a lowered address-space limit and carrying its outcome back as an exit code.
 */
#include "support/testing/AddressSpaceLimit.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <new>

namespace support::testing {

bool addressSpaceLimitApplies() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
  return false;
#else
  return true;
#endif
#else
  return true;
#endif
}

LimitedRun runWithAddressSpaceLimit(std::uint64_t bytes, const std::function<void()>& body) {
  // Text still buffered would be copied into the child and could be printed twice.
  std::cout.flush();
  std::cerr.flush();
  const pid_t child = ::fork();
  if (child == 0) {
    // The first field of statm is the address space held, in pages.
    std::uint64_t pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    // With 4096-byte pages and 25000 pages held this is 102400000; bytes comes on top, since the
    // limit also counts the mappings inherited from the parent.
    const std::uint64_t held = pages * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
    const rlimit limit{held + bytes, held + bytes};
    ::setrlimit(RLIMIT_AS, &limit);
    int code = 0;
    try {
      body();
    } catch (const std::bad_alloc&) {
      code = 1;
    } catch (...) {
      code = 2;
    }
    ::_exit(code);
  }
  int status = 0;
  // A child killed by a signal, and a fork or wait that failed, leave no exit code to decode.
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
    return LimitedRun::Crashed;
  }
  switch (WEXITSTATUS(status)) {
    case 0:
      return LimitedRun::Returned;
    case 1:
      return LimitedRun::OutOfMemory;
    case 2:
      return LimitedRun::Threw;
    default:
      return LimitedRun::Crashed;
  }
}

std::string toString(LimitedRun outcome) {
  switch (outcome) {
    case LimitedRun::Returned:
      return "returned";
    case LimitedRun::OutOfMemory:
      return "ran out of memory";
    case LimitedRun::Threw:
      return "threw";
    case LimitedRun::Crashed:
      return "crashed";
  }
  return {};
}

}  // namespace support::testing
