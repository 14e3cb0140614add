#pragma once

#include "ident/krotag/krotag_export.h"

#include <array>
#include <compare>
#include <cstdint>
#include <utility>

#include "ident/krotag/Domain.h"

namespace krotag {

/// A 16-byte time-ordered identifier: two little-endian 64-bit words holding domain, category, category version,
/// random bits and the seconds left to zero day; all bytes zero is the nil identifier.
class KROTAG_EXPORT Krotag {
 public:
  /// The nil identifier.
  constexpr Krotag() = default;

 private:
  explicit constexpr Krotag(const std::array<std::uint8_t, 16>& raw) : raw_(raw) {}

  alignas(8) std::array<std::uint8_t, 16> raw_{};

  friend Krotag createKrotagFromRaw(const std::array<std::uint8_t, 16>& raw);
  friend const std::array<std::uint8_t, 16>& getRaw(const Krotag& id);
};

static_assert(sizeof(Krotag) == 16);

/// A new identifier from the wall clock and the calling thread's random engine; no lock, no allocation.
/// Domain 198 (Generic) always gets category 6991 and category version 0.
KROTAG_EXPORT Krotag createKrotag(Domain domain, std::uint16_t category, std::uint8_t categoryVersion);

/// Packs the given values without clock or generator; the low 28 bits of `entropy` are ignored, the burst
/// supplies them, and each field is masked to its width.
KROTAG_EXPORT Krotag createKrotagDirectly(Domain domain, std::uint16_t category, std::uint8_t categoryVersion,
                                          std::uint32_t unixSeconds, std::uint64_t entropy, std::uint32_t burst);

/// The identifier whose raw form (word 0 then word 1, each little-endian) is `raw`.
KROTAG_EXPORT Krotag createKrotagFromRaw(const std::array<std::uint8_t, 16>& raw);

/// The identifier's 16 raw bytes.
KROTAG_EXPORT const std::array<std::uint8_t, 16>& getRaw(const Krotag& id);

/// The domain code (low 12 bits of word 0).
KROTAG_EXPORT Domain getDomain(const Krotag& id);

/// The domain code; the same as `getDomain`.
KROTAG_EXPORT Domain toDomain(const Krotag& id);

/// The 13-bit category number inside the domain.
KROTAG_EXPORT std::uint16_t getCategory(const Krotag& id);

/// The 3-bit version of the category.
KROTAG_EXPORT std::uint8_t getCategoryVersion(const Krotag& id);

/// The 36 random bits of word 0, right-aligned.
KROTAG_EXPORT std::uint64_t getUnique(const Krotag& id);

/// The 28-bit burst (low bits of word 1), which counts down inside one second.
KROTAG_EXPORT std::uint32_t getBurst(const Krotag& id);

/// Zero day (Unix second 6002640000) minus the creation second, clamped to 32 bits.
KROTAG_EXPORT std::uint32_t getSecondsToZeroDay(const Krotag& id);

/// The generator version (top 4 bits of word 1), 15 for identifiers made here.
KROTAG_EXPORT std::uint8_t getGeneratorVersion(const Krotag& id);

/// The generator's output for this identifier: seconds to zero day and the 64-bit entropy value
/// (unique bits above, burst bits below).
KROTAG_EXPORT std::pair<std::uint32_t, std::uint64_t> getEntropyPair(const Krotag& id);

/// Whether all 16 bytes are zero.
KROTAG_EXPORT bool isNil(const Krotag& id);

/// Whether the domain code is not 0.
KROTAG_EXPORT bool isValid(const Krotag& id);

/// Whether the domain is Generic (198).
KROTAG_EXPORT bool isGeneric(const Krotag& id);

/// Whether the domain is neither 0 nor Generic.
KROTAG_EXPORT bool isDomainSpecific(const Krotag& id);

/// Whether the identifier is domain-specific and has a category other than 0.
KROTAG_EXPORT bool isCategorized(const Krotag& id);

/// Whether both words are equal.
KROTAG_EXPORT bool operator==(const Krotag& lhs, const Krotag& rhs);

/// Newest first: fewer seconds to zero day sorts first, then unique, burst, word 1 and word 0 as unsigned numbers.
KROTAG_EXPORT std::strong_ordering operator<=>(const Krotag& lhs, const Krotag& rhs);

}  // namespace krotag
