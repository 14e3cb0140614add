#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "ident/krotag/Krotag.h"

namespace krotag::detail {

static_assert(std::endian::native == std::endian::little, "the raw form is the in-memory form of the two words");

inline constexpr std::uint64_t kDomainMask = 0xFFF;
inline constexpr std::uint64_t kCategoryMask = 0x1FFF000;
inline constexpr std::uint64_t kCategoryVersionMask = 0xE000000;
inline constexpr std::uint64_t kUniqueMask = 0xFFFFFFFFF0000000;
inline constexpr std::uint64_t kBurstMask = 0xFFFFFFF;
inline constexpr std::uint64_t kGeneratorVersionBits = 0xF000000000000000;
inline constexpr int kSecondsShift = 28;
inline constexpr std::uint64_t kZeroDayUnixSeconds = 6002640000;
inline constexpr std::uint64_t kMaxSecondsToZeroDay = 0xFFFFFFFF;

/// Word 0 of an identifier: domain, category, category version and unique bits.
inline std::uint64_t word0(const Krotag& id) {
  std::uint64_t word;
  std::memcpy(&word, getRaw(id).data(), sizeof word);
  return word;
}

/// Word 1 of an identifier: burst, seconds to zero day and generator version.
inline std::uint64_t word1(const Krotag& id) {
  std::uint64_t word;
  std::memcpy(&word, getRaw(id).data() + sizeof word, sizeof word);
  return word;
}

/// The identifier made of the two words.
inline Krotag fromWords(std::uint64_t word0, std::uint64_t word1) {
  std::array<std::uint8_t, 16> raw;
  std::memcpy(raw.data(), &word0, sizeof word0);
  std::memcpy(raw.data() + sizeof word0, &word1, sizeof word1);
  return createKrotagFromRaw(raw);
}

/// Low 28 bits of word 0 for the given domain, category and category version.
inline std::uint64_t packDomainBits(Domain domain, std::uint16_t category, std::uint8_t categoryVersion) {
  return (static_cast<std::uint64_t>(domain) & kDomainMask) |
         ((static_cast<std::uint64_t>(category) << 12) & kCategoryMask) |
         ((static_cast<std::uint64_t>(categoryVersion) << 25) & kCategoryVersionMask);
}

/// Seconds from the given Unix second to zero day, 0 at or after zero day and at most 0xFFFFFFFF.
inline std::uint32_t secondsToZeroDay(std::uint64_t unixSecond) {
  if (unixSecond >= kZeroDayUnixSeconds) {
    return 0;
  }
  const std::uint64_t remaining = kZeroDayUnixSeconds - unixSecond;
  return static_cast<std::uint32_t>(remaining < kMaxSecondsToZeroDay ? remaining : kMaxSecondsToZeroDay);
}

/// The identifier for packed domain bits, seconds to zero day and a 64-bit entropy value.
inline Krotag packKrotag(std::uint64_t domainBits, std::uint32_t secondsToZeroDay, std::uint64_t entropy) {
  return fromWords(
      domainBits | (entropy & kUniqueMask),
      kGeneratorVersionBits | (static_cast<std::uint64_t>(secondsToZeroDay) << kSecondsShift) | (entropy & kBurstMask));
}

}  // namespace krotag::detail
