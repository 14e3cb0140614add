#include <benchmark/benchmark.h>

#include "krotag/KrotagText.h"
#include "krotag/detail/ClockCalibration.h"

namespace {

void BM_CreateKrotag(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(krotag::createKrotag(krotag::Domain::KORVEN, 12, 1));
  }
}
BENCHMARK(BM_CreateKrotag)->ThreadRange(1, 8)->UseRealTime();

// The shared part of creation: one load of the 32-byte calibration record and one monotonic clock read.
void BM_CalibratedUnixSecond(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(krotag::detail::calibratedUnixSecond());
  }
}
BENCHMARK(BM_CalibratedUnixSecond)->ThreadRange(1, 8)->UseRealTime();

void BM_ToString(benchmark::State& state) {
  const krotag::Krotag id = krotag::createKrotag(krotag::Domain::KORVEN, 12, 1);
  for (auto _ : state) {
    benchmark::DoNotOptimize(krotag::toString(id));
  }
}
BENCHMARK(BM_ToString);

void BM_Encode31(benchmark::State& state) {
  const krotag::Krotag id = krotag::createKrotag(krotag::Domain::KORVEN, 12, 1);
  for (auto _ : state) {
    benchmark::DoNotOptimize(krotag::encode31(id));
  }
}
BENCHMARK(BM_Encode31);

void BM_ParseStringView(benchmark::State& state) {
  const std::string text = krotag::toString(krotag::createKrotag(krotag::Domain::KORVEN, 12, 1));
  for (auto _ : state) {
    benchmark::DoNotOptimize(krotag::createKrotagFromStringView(text));
  }
}
BENCHMARK(BM_ParseStringView);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::AddCustomContext("clock_calibration_lock_free",
                              krotag::detail::isClockCalibrationLockFree() ? "yes" : "no");
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
