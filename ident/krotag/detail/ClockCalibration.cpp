#include "ident/krotag/detail/ClockCalibration.h"

#include <pthread.h>
#include <time.h>

#include <ctime>

#include "ident/krotag/detail/PublishedCalibration.h"

namespace krotag::detail {
namespace {

constexpr double kNanosecondsPerSecond = 1e9;
constexpr std::uint64_t kRecalibrationPeriod = 500000000;

// Constant-initialised: all zero, and scale 0.0 marks "not calibrated yet".
constinit PublishedCalibration gCalibration;

void dropAbandonedClaimInChild() { gCalibration.dropAbandonedClaim(); }

[[maybe_unused]] const int gForkHandlerRegistered = pthread_atfork(nullptr, nullptr, &dropAbandonedClaimInChild);

std::uint64_t monotonicNanoseconds() {
  timespec now{};
  if (clock_gettime(CLOCK_MONOTONIC, &now) != 0) {
    return static_cast<std::uint64_t>(std::time(nullptr)) * 1000000000u;
  }
  return static_cast<std::uint64_t>(now.tv_sec) * 1000000000u + static_cast<std::uint64_t>(now.tv_nsec);
}

// Monotonic readings and Unix seconds stay far below 2^63, where the signed conversions (one instruction each)
// give the same values as the unsigned ones.
std::uint64_t unixSecondAt(std::uint64_t monotonic, const ClockCalibration& calibration) {
  const double seconds =
      static_cast<double>(static_cast<std::int64_t>(monotonic)) / calibration.scale + calibration.offset;
  if (seconds <= 0.0) {
    return 0;
  }
  return seconds < 0x1p63 ? static_cast<std::uint64_t>(static_cast<std::int64_t>(seconds))
                          : static_cast<std::uint64_t>(seconds);
}

ClockCalibration makeCalibration(double scale, std::time_t wallSeconds, std::uint64_t monotonic, std::uint64_t period) {
  return {scale, static_cast<double>(wallSeconds) - static_cast<double>(monotonic) / scale, monotonic, period};
}

// The first record, stored by whichever caller is first; a caller that loses uses the winner's record, or its own
// while the winner is still filling it in (no caller waits for another).
ClockCalibration calibrate(std::uint64_t uncalibratedVersion) {
  const ClockCalibration fresh =
      makeCalibration(kNanosecondsPerSecond, std::time(nullptr), monotonicNanoseconds(), kRecalibrationPeriod);
  if (gCalibration.replace(uncalibratedVersion, fresh)) {
    return fresh;
  }
  const ClockCalibration stored = gCalibration.load().record;
  return stored.scale != 0.0 ? stored : fresh;
}

// The highest reading known to give `second` under `calibration`, before its renewal is due: the estimated start
// of the next second less a margin for rounding, once the mapping confirms it, or else `monotonic` itself.
std::uint64_t lastReadingOfSecond(std::uint64_t monotonic, std::uint64_t second, const ClockCalibration& calibration) {
  constexpr double kMarginNanoseconds = 1000.0;
  const std::uint64_t beforeRenewal = calibration.baseNanoseconds + calibration.recalibrationPeriod - 1;
  const double nextSecondStarts =
      (static_cast<double>(second) + 1.0 - calibration.offset) * calibration.scale - kMarginNanoseconds;
  if (!(nextSecondStarts > static_cast<double>(monotonic))) {
    return monotonic;
  }
  const std::uint64_t candidate = nextSecondStarts < static_cast<double>(beforeRenewal)
                                      ? static_cast<std::uint64_t>(nextSecondStarts)
                                      : beforeRenewal;
  return candidate > monotonic && unixSecondAt(candidate, calibration) == second ? candidate : monotonic;
}

}  // namespace

std::uint64_t calibratedUnixSecond(CalibratedSecondWindow& window) {
  const std::uint64_t publishedVersion = gCalibration.version();
  const std::uint64_t monotonic = monotonicNanoseconds();
  if (publishedVersion == window.version && monotonic >= window.first && monotonic <= window.last) {
    return window.second;
  }

  const PublishedCalibration::Snapshot loaded = gCalibration.load();
  if (loaded.record.scale == 0.0) {
    return unixSecondAt(monotonicNanoseconds(), calibrate(loaded.version));
  }
  const ClockCalibration& calibration = loaded.record;
  const std::uint64_t elapsed = monotonic >= calibration.baseNanoseconds ? monotonic - calibration.baseNanoseconds : 0;
  if (elapsed < calibration.recalibrationPeriod) {
    const std::uint64_t second = unixSecondAt(monotonic, calibration);
    window = {loaded.version, monotonic, lastReadingOfSecond(monotonic, second, calibration), second};
    return second;
  }

  const std::time_t now = std::time(nullptr);
  const std::uint64_t renewedMonotonic = monotonicNanoseconds();
  const PublishedCalibration::Snapshot current = gCalibration.load();
  // Only the first caller to see this base renews it; the others use what is stored.
  if (current.record.baseNanoseconds == calibration.baseNanoseconds) {
    const ClockCalibration renewed =
        makeCalibration(current.record.scale, now, renewedMonotonic, current.record.recalibrationPeriod);
    if (gCalibration.replace(current.version, renewed)) {
      return unixSecondAt(renewedMonotonic, renewed);
    }
  }
  return unixSecondAt(renewedMonotonic, gCalibration.load().record);
}

bool isClockCalibrationLockFree() { return PublishedCalibration::isLockFree(); }

}  // namespace krotag::detail
