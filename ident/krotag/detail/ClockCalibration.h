#pragma once

#include <cstdint>

namespace krotag::detail {

/// The process-wide mapping from the monotonic clock to Unix seconds; read and replaced only as a whole, through
/// `PublishedCalibration` (readers and writers never lock).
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

/// A thread's memory of the last second it computed: under the calibration published as `version`, every
/// monotonic reading from `first` to `last` gives `second` (the mapping never decreases, and both ends were
/// computed), and `last` is before the record's renewal is due. It spares the division in the common case.
struct CalibratedSecondWindow {
  std::uint64_t version = 1;  // no publication has an odd version
  std::uint64_t first = 0;
  std::uint64_t last = 0;
  std::uint64_t second = 0;
};

/// The current Unix second from the monotonic clock and the process-wide calibration, which this call
/// stores on first use and renews when it is older than its period (at most about twice a second).
/// `window` belongs to the calling thread.
std::uint64_t calibratedUnixSecond(CalibratedSecondWindow& window);

/// Whether loads and replacements of the calibration record are lock-free on this machine.
bool isClockCalibrationLockFree();

}  // namespace krotag::detail
