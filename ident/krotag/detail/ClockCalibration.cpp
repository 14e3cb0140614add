#include "krotag/detail/ClockCalibration.h"

#include <time.h>

#include <atomic>
#include <ctime>

namespace krotag::detail {
namespace {

constexpr double kNanosecondsPerSecond = 1e9;
constexpr std::uint64_t kRecalibrationPeriod = 500000000;

// Zero-initialised at load: scale 0.0 marks "not calibrated yet".
std::atomic<ClockCalibration> gCalibration{ClockCalibration{}};

std::uint64_t monotonicNanoseconds() {
  timespec now{};
  if (clock_gettime(CLOCK_MONOTONIC, &now) != 0) {
    return static_cast<std::uint64_t>(std::time(nullptr)) * 1000000000u;
  }
  return static_cast<std::uint64_t>(now.tv_sec) * 1000000000u + static_cast<std::uint64_t>(now.tv_nsec);
}

std::uint64_t unixSecondAt(std::uint64_t monotonic, const ClockCalibration& calibration) {
  const double seconds = static_cast<double>(monotonic) / calibration.scale + calibration.offset;
  return seconds > 0.0 ? static_cast<std::uint64_t>(seconds) : 0;
}

ClockCalibration makeCalibration(double scale, std::time_t wallSeconds, std::uint64_t monotonic,
                                 std::uint64_t period) {
  return {scale, static_cast<double>(wallSeconds) - static_cast<double>(monotonic) / scale, monotonic, period};
}

bool exchange(ClockCalibration& expected, const ClockCalibration& desired) {
  return gCalibration.compare_exchange_strong(expected, desired, std::memory_order_acq_rel,
                                              std::memory_order_acquire);
}

ClockCalibration loadOrCalibrate() {
  ClockCalibration calibration = gCalibration.load(std::memory_order_acquire);
  if (calibration.scale != 0.0) {
    return calibration;
  }
  const std::uint64_t monotonic = monotonicNanoseconds();
  const ClockCalibration fresh =
      makeCalibration(kNanosecondsPerSecond, std::time(nullptr), monotonic, kRecalibrationPeriod);
  // On failure `calibration` receives what another thread stored.
  return exchange(calibration, fresh) ? fresh : calibration;
}

}  // namespace

std::uint64_t calibratedUnixSecond() {
  const ClockCalibration calibration = loadOrCalibrate();
  const std::uint64_t monotonic = monotonicNanoseconds();
  const std::uint64_t elapsed =
      monotonic >= calibration.baseNanoseconds ? monotonic - calibration.baseNanoseconds : 0;
  if (elapsed < calibration.recalibrationPeriod) {
    return unixSecondAt(monotonic, calibration);
  }

  const std::time_t now = std::time(nullptr);
  const std::uint64_t renewedMonotonic = monotonicNanoseconds();
  ClockCalibration current = gCalibration.load(std::memory_order_acquire);
  // Only the first caller to see this base renews it; the others use what it stored.
  if (current.baseNanoseconds == calibration.baseNanoseconds) {
    const ClockCalibration renewed =
        makeCalibration(current.scale, now, renewedMonotonic, current.recalibrationPeriod);
    if (exchange(current, renewed)) {
      return unixSecondAt(renewedMonotonic, renewed);
    }
  }
  return unixSecondAt(renewedMonotonic, current);
}

bool isClockCalibrationLockFree() { return gCalibration.is_lock_free(); }

}  // namespace krotag::detail
