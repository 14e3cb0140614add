#include "ident/krotag/detail/PublishedCalibration.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace krotag::detail {
namespace {

// Every field of a record written here derives from its base, so a torn read shows as a mismatch.
ClockCalibration recordFor(std::uint64_t base) { return {1e9, static_cast<double>(base) * 2.0, base, base + 7}; }

bool isWhole(const ClockCalibration& record) {
  const ClockCalibration expected = recordFor(record.baseNanoseconds);
  return record.scale == expected.scale && record.offset == expected.offset &&
         record.recalibrationPeriod == expected.recalibrationPeriod;
}

TEST(PublishedCalibrationTest, StartsAllZero) {
  const PublishedCalibration published;
  const PublishedCalibration::Snapshot loaded = published.load();
  EXPECT_EQ(loaded.record.scale, 0.0);
  EXPECT_EQ(loaded.record.baseNanoseconds, 0u);
  EXPECT_EQ(loaded.version, published.version());
}

TEST(PublishedCalibrationTest, ReplacingAnOutdatedVersionFails) {
  PublishedCalibration published;
  const std::uint64_t first = published.load().version;
  ASSERT_TRUE(published.replace(first, recordFor(1)));
  EXPECT_FALSE(published.replace(first, recordFor(2)));
  EXPECT_EQ(published.load().record.baseNanoseconds, 1u);
  EXPECT_NE(published.version(), first);
}

// Writers race to renew the record they read while readers load it without pause: one writer wins per version,
// and no reader ever sees a mixture of two records.
TEST(PublishedCalibrationTest, OneWriterPerVersionAndReadersSeeWholeRecords) {
  PublishedCalibration published;
  ASSERT_TRUE(published.replace(published.load().version, recordFor(1)));
  constexpr int kWriters = 4;
  constexpr int kReaders = 4;
  constexpr int kRounds = 20000;
  std::atomic<int> wins{0};
  std::atomic<int> tornReads{0};
  std::atomic<bool> writersDone{false};
  std::vector<std::thread> threads;
  for (int w = 0; w < kWriters; ++w) {
    threads.emplace_back([&] {
      for (int round = 0; round < kRounds; ++round) {
        const PublishedCalibration::Snapshot loaded = published.load();
        if (published.replace(loaded.version, recordFor(loaded.record.baseNanoseconds + 1))) {
          wins.fetch_add(1);
        }
      }
    });
  }
  for (int r = 0; r < kReaders; ++r) {
    threads.emplace_back([&] {
      while (!writersDone.load()) {
        if (!isWhole(published.load().record)) {
          tornReads.fetch_add(1);
        }
      }
    });
  }
  for (int w = 0; w < kWriters; ++w) {
    threads[w].join();
  }
  writersDone = true;
  for (int r = kWriters; r < kWriters + kReaders; ++r) {
    threads[r].join();
  }
  EXPECT_EQ(tornReads.load(), 0);
  // Each win counted the base up by exactly one from the record it replaced.
  EXPECT_EQ(published.load().record.baseNanoseconds, 1u + static_cast<std::uint64_t>(wins.load()));
}

}  // namespace
}  // namespace krotag::detail
