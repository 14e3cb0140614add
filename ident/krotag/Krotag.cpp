/*
 * Creates, reads and orders 16-byte identifiers. The creators collect domain bits, seconds and
 * entropy and leave the layout to packKrotag; the getters take the fields out again with shifts
 * and masks. From the low end, word 0 holds 12 bits of domain, 13 of category, 3 of category
 * version and 36 unique bits, and word 1 holds 28 burst bits, 32 bits of seconds and 4 of
 * generator version. Some shifts are literals here, so a layout change must touch both this code
 * and the detail helpers.
 */
#include "ident/krotag/Krotag.h"

#include "ident/krotag/detail/KrotagLayout.h"
#include "ident/krotag/detail/ThreadGenerator.h"

namespace krotag {

using detail::word0;
using detail::word1;

namespace {

// Domain 198, category 6991, category version 0.
constexpr std::uint64_t kGenericDomainBits = 0x1B4F0C6;

}  // namespace

Krotag createKrotag(Domain domain, std::uint16_t category, std::uint8_t categoryVersion) {
  // The whole 16-bit code is compared, so a wider code that masks to 198 is not Generic.
  const std::uint64_t domainBits =
      domain == Domain::Generic ? kGenericDomainBits : detail::packDomainBits(domain, category, categoryVersion);
  // Both values come from one call because the burst inside the entropy counts down within that
  // same second; fetched separately, they could belong to different seconds.
  const auto [secondsToZeroDay, entropy] = detail::generateClockAndEntropy();
  return detail::packKrotag(domainBits, secondsToZeroDay, entropy);
}

// Generic is not special here: the given category and version are packed for it as for any other
// domain.
Krotag createKrotagDirectly(Domain domain, std::uint16_t category, std::uint8_t categoryVersion,
                            std::uint32_t unixSeconds, std::uint64_t entropy, std::uint32_t burst) {
  // The entropy supplies the upper 36 bits and the burst the lower 28: entropy 0xABCDEF0123456789
  // with burst 5 gives 0xABCDEF0120000005.
  return detail::packKrotag(detail::packDomainBits(domain, category, categoryVersion),
                            detail::secondsToZeroDay(unixSeconds),
                            (entropy & detail::kUniqueMask) | (burst & detail::kBurstMask));
}

// The bytes are taken without a check, so the result may carry an unlisted domain or a different
// generator version.
Krotag createKrotagFromRaw(const std::array<std::uint8_t, 16>& raw) { return Krotag(raw); }

// The reference points into the identifier and must not outlive it.
const std::array<std::uint8_t, 16>& getRaw(const Krotag& id) { return id.raw_; }

Domain getDomain(const Krotag& id) { return static_cast<Domain>(word0(id) & detail::kDomainMask); }

Domain toDomain(const Krotag& id) { return getDomain(id); }

// For a Generic identifier made by createKrotag, the low bits 0x1B4F0C6 shift to 0x1B4F, which is
// 6991; the mask removes the version and unique bits above.
std::uint16_t getCategory(const Krotag& id) { return static_cast<std::uint16_t>((word0(id) >> 12) & 0x1FFF); }

std::uint8_t getCategoryVersion(const Krotag& id) { return static_cast<std::uint8_t>((word0(id) >> 25) & 7); }

std::uint64_t getUnique(const Krotag& id) { return word0(id) >> 28; }

std::uint32_t getBurst(const Krotag& id) { return static_cast<std::uint32_t>(word1(id) & detail::kBurstMask); }

// The cast to 32 bits cuts off the generator version, which lies above the seconds.
std::uint32_t getSecondsToZeroDay(const Krotag& id) {
  return static_cast<std::uint32_t>(word1(id) >> detail::kSecondsShift);
}

std::uint8_t getGeneratorVersion(const Krotag& id) { return static_cast<std::uint8_t>(word1(id) >> 60); }

// The unique bits are masked in place, not shifted down as in getUnique, which leaves the low 28
// bits free for the burst.
std::pair<std::uint32_t, std::uint64_t> getEntropyPair(const Krotag& id) {
  return {getSecondsToZeroDay(id), (word0(id) & detail::kUniqueMask) | (word1(id) & detail::kBurstMask)};
}

bool isNil(const Krotag& id) { return word0(id) == 0 && word1(id) == 0; }

// Only code 0 is refused, so an unlisted code such as 1 is valid here although isKnown returns
// false for it.
bool isValid(const Krotag& id) { return getDomain(id) != Domain::Invalid; }

bool isGeneric(const Krotag& id) { return getDomain(id) == Domain::Generic; }

bool isDomainSpecific(const Krotag& id) { return isValid(id) && !isGeneric(id); }

// Generic identifiers are excluded even though those from createKrotag carry category 6991.
bool isCategorized(const Krotag& id) { return isDomainSpecific(id) && getCategory(id) != 0; }

bool operator==(const Krotag& lhs, const Krotag& rhs) { return word0(lhs) == word0(rhs) && word1(lhs) == word1(rhs); }

// After the seconds, unique and burst, word 1 can differ only in the generator version and word 0
// only in domain, category and category version. These last two steps make the order agree with
// operator==; without them, identifiers that differ just in domain would be equivalent, and an
// ordered set would keep only one of them.
std::strong_ordering operator<=>(const Krotag& lhs, const Krotag& rhs) {
  if (auto order = getSecondsToZeroDay(lhs) <=> getSecondsToZeroDay(rhs); order != 0) {
    return order;
  }
  if (auto order = getUnique(lhs) <=> getUnique(rhs); order != 0) {
    return order;
  }
  if (auto order = getBurst(lhs) <=> getBurst(rhs); order != 0) {
    return order;
  }
  if (auto order = word1(lhs) <=> word1(rhs); order != 0) {
    return order;
  }
  return word0(lhs) <=> word0(rhs);
}

}  // namespace krotag
