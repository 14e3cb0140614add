/*
 * Measures what creating, formatting and parsing identifiers costs, and sets creation against a
 * floor of one clock read plus one engine draw. The floor and creation benchmarks run at several
 * thread counts, while the text benchmarks run on one thread. main hands a RatioReporter to the
 * library; it collects each raw run as it is reported and prints the comparison table once the
 * runs are over. The reporter finds its two benchmarks by function name, so renaming either
 * function without changing the strings in Finalize makes the table disappear.
 */
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "ident/krotag/KrotagText.h"
#include "ident/krotag/detail/ClockCalibration.h"

namespace {

// The floor: what any identifier made from the clock and a per-thread engine costs at least.
thread_local std::mt19937_64 tFloorEngine{std::random_device{}()};

std::uint64_t readMonotonicClock() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::uint64_t>(now.tv_sec) * 1000000000u + static_cast<std::uint64_t>(now.tv_nsec);
}

void BM_FloorClockRead(benchmark::State& state) {
  // The loop body is the timed part; DoNotOptimize keeps the compiler from dropping a result that
  // nothing uses.
  for (auto _ : state) {
    benchmark::DoNotOptimize(readMonotonicClock());
  }
}

void BM_FloorEngineDraw(benchmark::State& state) {
  // Binding the reference before the loop keeps the thread-local lookup, and the engine's
  // first-use seeding, out of the timed part.
  std::mt19937_64& engine = tFloorEngine;
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine());
  }
}

void BM_FloorClockAndDraw(benchmark::State& state) {
  std::mt19937_64& engine = tFloorEngine;
  for (auto _ : state) {
    benchmark::DoNotOptimize(readMonotonicClock());
    benchmark::DoNotOptimize(engine());
  }
}

void BM_CreateKrotag(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(krotag::createKrotag(krotag::Domain::KORVEN, 12, 1));
  }
}

// The clock part of creation: the calibration's version (or the whole record in a new second) and one monotonic
// clock read.
void BM_CalibratedUnixSecond(benchmark::State& state) {
  // The window lives across iterations, as it would in a thread's own state, so most calls return
  // from its fast path. Declaring it inside the loop would time the full record load on each call.
  krotag::detail::CalibratedSecondWindow window;
  for (auto _ : state) {
    benchmark::DoNotOptimize(krotag::detail::calibratedUnixSecond(window));
  }
}

// ThreadRange(1, 8) doubles the count and so gives 1, 2, 4 and 8 threads, the same counts Finalize
// goes through. UseRealTime makes wall time decide the number of iterations.
BENCHMARK(BM_FloorClockRead)->ThreadRange(1, 8)->UseRealTime();
BENCHMARK(BM_FloorEngineDraw)->ThreadRange(1, 8)->UseRealTime();
BENCHMARK(BM_FloorClockAndDraw)->ThreadRange(1, 8)->UseRealTime();
BENCHMARK(BM_CreateKrotag)->ThreadRange(1, 8)->UseRealTime();
BENCHMARK(BM_CalibratedUnixSecond)->ThreadRange(1, 8)->UseRealTime();

void BM_ToString(benchmark::State& state) {
  // Created once outside the loop, so that only the formatting is timed.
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
  // The text is prepared ahead and is well formed, so the loop times the full parse and not an
  // early return.
  const std::string text = krotag::toString(krotag::createKrotag(krotag::Domain::KORVEN, 12, 1));
  for (auto _ : state) {
    benchmark::DoNotOptimize(krotag::createKrotagFromStringView(text));
  }
}
BENCHMARK(BM_ParseStringView);

// Per identifier: CPU time on each thread and wall time over all threads (the inverse of the throughput), in ns.
struct Figures {
  double cpu = 0;
  double wall = 0;
};

// Prints the usual table, then createKrotag against the floor and against one thread, all from this run.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  using ConsoleReporter::ConsoleReporter;

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // With repetitions the library also reports aggregates such as the mean; they are left out
      // so that the median is taken over raw runs. Failed runs have no usable times.
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
        // The function name comes without the thread suffix, so repetitions at the same thread
        // count gather under one key.
        m_samples[{run.run_name.function_name, run.threads}].push_back(
            {run.GetAdjustedCPUTime(), run.GetAdjustedRealTime()});
      }
    }
  }

  void Finalize() override {
    const std::string create = "BM_CreateKrotag";
    const std::string floor = "BM_FloorClockAndDraw";
    // The single-thread figures are the base of the scaling columns. When a filter left either
    // benchmark out, there is nothing to compare and no table.
    if (!has(create, 1) || !has(floor, 1)) {
      return;
    }
    const Figures create1 = median(create, 1);
    const Figures floor1 = median(floor, 1);
    std::printf("\ncreateKrotag against the floor (clock read + engine draw) measured in this run:\n");
    std::printf("%7s %9s %9s %8s %9s %9s %15s %16s %22s\n", "threads", "cpu_ns", "floor_ns", "over_ns", "vs_floor",
                "cpu_vs_1", "floor_cpu_vs_1", "throughput_vs_1", "floor_throughput_vs_1");
    for (int threads : {1, 2, 4, 8}) {
      if (!has(create, threads) || !has(floor, threads)) {
        continue;
      }
      const Figures c = median(create, threads);
      const Figures f = median(floor, threads);
      // Time ratios divide by the floor or by the one-thread time: 30 ns against a floor of 24 ns
      // prints 6.0 over and 1.25x. Throughput ratios are inverted because wall time per identifier
      // falls as throughput grows: 32 ns on one thread and 4 ns on eight is 8.00x.
      std::printf("%7d %9.1f %9.1f %8.1f %8.2fx %8.2fx %14.2fx %15.2fx %21.2fx\n", threads, c.cpu, f.cpu, c.cpu - f.cpu,
                  c.cpu / f.cpu, c.cpu / create1.cpu, f.cpu / floor1.cpu, create1.wall / c.wall, floor1.wall / f.wall);
    }
  }

 private:
  bool has(const std::string& name, int threads) const { return m_samples.count({name, threads}) != 0; }

  // Picks the run with the middle CPU time and returns it whole, so cpu and wall come from the
  // same run. With an even count it takes the upper middle, index 2 of 4. Call it only after has()
  // returned true, since at() throws for a missing key.
  Figures median(const std::string& name, int threads) const {
    // A copy, because nth_element reorders its range and the stored samples stay as they were
    // reported.
    std::vector<Figures> samples = m_samples.at({name, threads});
    auto middle = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
    std::nth_element(samples.begin(), middle, samples.end(),
                     [](const Figures& a, const Figures& b) { return a.cpu < b.cpu; });
    return *middle;
  }

  std::map<std::pair<std::string, int>, std::vector<Figures>> m_samples;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::AddCustomContext("clock_calibration_lock_free",
                              krotag::detail::isClockCalibrationLockFree() ? "yes" : "no");
  // Colour codes are written only to a terminal, so redirected output stays plain text.
  RatioReporter reporter(isatty(STDOUT_FILENO) ? RatioReporter::OO_Color : RatioReporter::OO_None);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
