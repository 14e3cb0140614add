#pragma once

#include <cstdint>

namespace krotag::detail {

/// The process-wide mapping from the monotonic clock to Unix seconds; read and replaced only as a whole.
struct ClockCalibration {
  /// Monotonic nanoseconds per second; 0.0 until the first calibration is stored.
  double scale;
  /// Wall-clock seconds minus monotonic seconds at calibration.
  double offset;
  /// Monotonic reading in nanoseconds at calibration.
  std::uint64_t baseNanoseconds;
  /// Monotonic nanoseconds after which the record is renewed.
  std::uint64_t recalibrationPeriod;
};

static_assert(sizeof(ClockCalibration) == 32);

/// The current Unix second from the monotonic clock and the process-wide calibration, which this call
/// stores on first use and renews when it is older than its period (at most about twice a second).
std::uint64_t calibratedUnixSecond();

/// Whether loads and exchanges of the calibration record are lock-free on this machine.
bool isClockCalibrationLockFree();

}  // namespace krotag::detail
