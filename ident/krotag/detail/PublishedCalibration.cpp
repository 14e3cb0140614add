/*
 * Implements the lock-free publication of the calibration record over two slots and a version
 * word. load copies the published slot and accepts the copy if the publication count did not move
 * meanwhile; replace claims the version, fills the other slot and then publishes it. The order of
 * the version and slot accesses, with their fences, is what keeps a torn record from being
 * returned.
 */
#include "ident/krotag/detail/PublishedCalibration.h"

#include <bit>

namespace krotag::detail {
namespace {

constexpr std::uint64_t publicationCount(std::uint64_t version) { return version >> 1; }

// Version 6 is publication 3 and so slot 1; version 7, the same publication with a writer at work,
// also gives slot 1.
constexpr int publishedSlot(std::uint64_t version) { return static_cast<int>(publicationCount(version) & 1); }

}  // namespace

PublishedCalibration::Snapshot PublishedCalibration::load() const noexcept {
  for (;;) {
    const std::uint64_t before = m_version.load(std::memory_order_acquire);
    const Slot& slot = m_slots[publishedSlot(before)];
    const ClockCalibration record{std::bit_cast<double>(slot.scale.load(std::memory_order_relaxed)),
                                  std::bit_cast<double>(slot.offset.load(std::memory_order_relaxed)),
                                  slot.baseNanoseconds.load(std::memory_order_relaxed),
                                  slot.recalibrationPeriod.load(std::memory_order_relaxed)};
    std::atomic_thread_fence(std::memory_order_acquire);
    const std::uint64_t after = m_version.load(std::memory_order_relaxed);
    // Counts are compared, not whole versions: going from 6 to 7 only means that a writer started
    // on the other slot, so the copy stands. Going from 6 to 8 is a publication and forces another
    // round.
    if (publicationCount(after) == publicationCount(before)) {
      return {record, before & ~kWriterAtWork};
    }
  }
}

bool PublishedCalibration::replace(std::uint64_t version, const ClockCalibration& desired) noexcept {
  std::uint64_t expected = version & ~kWriterAtWork;
  if (!m_version.compare_exchange_strong(expected, expected | kWriterAtWork, std::memory_order_acquire,
                                         std::memory_order_relaxed)) {
    return false;
  }
  std::atomic_thread_fence(std::memory_order_release);
  // The slot readers are not directed to; flipping the index keeps the published record intact
  // while this one is filled.
  Slot& slot = m_slots[publishedSlot(expected) ^ 1];
  slot.scale.store(std::bit_cast<std::uint64_t>(desired.scale), std::memory_order_relaxed);
  slot.offset.store(std::bit_cast<std::uint64_t>(desired.offset), std::memory_order_relaxed);
  slot.baseNanoseconds.store(desired.baseNanoseconds, std::memory_order_relaxed);
  slot.recalibrationPeriod.store(desired.recalibrationPeriod, std::memory_order_relaxed);
  // Adding 2 to the unclaimed version counts the publication and clears the writer bit in one
  // store: 6 was claimed as 7 and becomes 8. Release order makes the slot's words visible to a
  // reader that loads the new version.
  m_version.store(expected + 2, std::memory_order_release);
  return true;
}

void PublishedCalibration::dropAbandonedClaim() noexcept {
  m_version.fetch_and(~kWriterAtWork, std::memory_order_relaxed);
}

}  // namespace krotag::detail
