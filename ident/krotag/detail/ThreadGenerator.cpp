#include "ident/krotag/detail/ThreadGenerator.h"

#include <pthread.h>

#include <ctime>
#include <exception>
#include <functional>
#include <random>
#include <thread>

#include "ident/krotag/detail/ClockCalibration.h"
#include "ident/krotag/detail/KrotagLayout.h"

namespace krotag::detail {
namespace {

struct ThreadGeneratorState {
  bool hasPrevious = false;
  std::uint64_t previousValue = 0;
  bool engineSeeded = false;
  std::mt19937_64 engine;
  std::uint64_t lastUnixSeconds = 0;
  CalibratedSecondWindow secondWindow;
};

thread_local ThreadGeneratorState tState;

// A forked child starts with a copy of the forking thread's state; without a fresh seed it would repeat the
// parent's identifiers.
void forgetStateInChild() {
  tState.hasPrevious = false;
  tState.engineSeeded = false;
  tState.lastUnixSeconds = 0;
}

[[maybe_unused]] const int gForkHandlerRegistered = pthread_atfork(nullptr, nullptr, &forgetStateInChild);

}  // namespace

std::uint64_t makeThreadSeed() {
  std::uint64_t deviceValue;
  try {
    std::random_device device("default");
    deviceValue = device();
  } catch (const std::exception&) {
    deviceValue = static_cast<std::uint64_t>(std::time(nullptr));
  }
  return deviceValue ^ std::hash<std::thread::id>{}(std::this_thread::get_id());
}

std::pair<std::uint32_t, std::uint64_t> generateClockAndEntropy() {
  ThreadGeneratorState& state = tState;
  const std::uint64_t unixSecond = calibratedUnixSecond(state.secondWindow);
  if (!state.engineSeeded) {
    state.engine.seed(makeThreadSeed());
    state.engineSeeded = true;
  }
  if (!state.hasPrevious) {
    state.previousValue = state.engine();
    state.hasPrevious = true;
  }
  std::uint64_t entropy;
  if (unixSecond == state.lastUnixSeconds) {
    // Counts down; a borrow below zero takes one from the unique bits.
    entropy = state.previousValue - 1;
  } else {
    state.lastUnixSeconds = unixSecond;
    entropy = state.engine();
  }
  state.previousValue = entropy;
  return {secondsToZeroDay(unixSecond), entropy};
}

}  // namespace krotag::detail
