#pragma once

#include <atomic>
#include <cstdint>

#include "ident/krotag/detail/ClockCalibration.h"

namespace krotag::detail {

/// The process-wide calibration record, published so that neither readers nor writers ever take a lock.
///
/// Two slots of four 64-bit atomic words hold the record, and one 64-bit version word says which slot is published:
/// bit 0 is set while a writer fills the other slot, bits 1-63 count the publications and their lowest bit names the
/// published slot. A reader loads the version, the published slot's words and the version again; it keeps what it
/// read unless a publication happened in between (the slot it read may then be overwritten by the next writer), so a
/// reader retries only when a writer made progress, and never waits for a writer that is at work or preempted.
/// A writer claims the version word with one compare-and-exchange from the version it read (bit 0 clear), fills the
/// unpublished slot and publishes it by counting the version up; a writer that finds another at work, or the
/// version already changed, gives up at once. Every word is an atomic, so no access is a data race: a release fence
/// after the claim and an acquire fence before the reader's second version load make a reader that saw any word of
/// a later write also see that write's claim, and retry.
class PublishedCalibration {
 public:
  /// A consistent copy of the record and the version it was published under (bit 0 clear).
  struct Snapshot {
    ClockCalibration record;
    std::uint64_t version;
  };

  constexpr PublishedCalibration() = default;
  PublishedCalibration(const PublishedCalibration&) = delete;
  PublishedCalibration& operator=(const PublishedCalibration&) = delete;

  /// The published record; all zero before the first publication.
  Snapshot load() const noexcept;

  /// The version the published record carries now (bit 0 clear); it changes with every publication.
  std::uint64_t version() const noexcept { return m_version.load(std::memory_order_acquire) & ~kWriterAtWork; }

  /// Publishes `desired` when `version` is still the published version and no other writer is at work; only one
  /// of several writers that read the same version succeeds.
  bool replace(std::uint64_t version, const ClockCalibration& desired) noexcept;

  /// In a child of fork only the forking thread exists: a writer that was at work in another thread never finishes,
  /// so its claim is dropped (its half-filled slot is not the published one).
  void dropAbandonedClaim() noexcept;

  /// Whether loads and stores of the words never take a lock on this machine.
  static constexpr bool isLockFree() noexcept { return std::atomic<std::uint64_t>::is_always_lock_free; }

 private:
  static constexpr std::uint64_t kWriterAtWork = 1;

  struct Slot {
    std::atomic<std::uint64_t> scale{0};
    std::atomic<std::uint64_t> offset{0};
    std::atomic<std::uint64_t> baseNanoseconds{0};
    std::atomic<std::uint64_t> recalibrationPeriod{0};
  };

  // Written about twice a second at most, so readers on every core keep these lines shared.
  alignas(64) std::atomic<std::uint64_t> m_version{0};
  Slot m_slots[2];
};

}  // namespace krotag::detail
