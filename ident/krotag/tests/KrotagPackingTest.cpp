/*
 * Checks how an identifier's fields are packed into two 64-bit words and read back by the getters.
 * createKrotagDirectly takes its time and entropy as arguments, so its results are compared with
 * fixed numbers. createKrotag supplies both itself, so its results are checked by rebuilding one
 * from its own getters or against clock readings taken around the call. The words helper and the
 * raw bytes give a second view of the layout that bypasses the field getters.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <random>

#include "ident/krotag/tests/KrotagWords.h"

namespace krotag {
namespace {

// Words computed by hand from the packing formulas of createKrotagDirectly:
//   word 0 = 395 | (1234 << 12) | (5 << 25) | (0x0123456789ABCDEF & 0xFFFFFFFFF0000000)
//   word 1 = 0xF << 60 | ((6002640000 - 1800000000) << 28) | 0x0ABCDEF
TEST(KrotagPackingTest, DirectCreationKnownAnswer) {
  const Krotag id = createKrotagDirectly(Domain::KORVEN, 1234, 5, 1800000000, 0x0123456789ABCDEF, 0x0ABCDEF);
  EXPECT_EQ(words(id), (std::pair<std::uint64_t, std::uint64_t>{0x012345678A4D218Bu, 0xFFA7F32800ABCDEFu}));
  // Raw form: word 0 then word 1, each little-endian.
  EXPECT_EQ(getRaw(id)[0], 0x8B);
  EXPECT_EQ(getRaw(id)[7], 0x01);
  EXPECT_EQ(getRaw(id)[8], 0xEF);
  EXPECT_EQ(getRaw(id)[15], 0xFF);

  EXPECT_EQ(getDomain(id), Domain::KORVEN);
  EXPECT_EQ(toDomain(id), Domain::KORVEN);
  EXPECT_EQ(getCategory(id), 1234);
  EXPECT_EQ(getCategoryVersion(id), 5);
  // The unique part is the top 36 bits of word 0, above 12 bits of domain, 13 of category and 3 of
  // category version, so the low 28 bits of the entropy argument (0x9ABCDEF) are dropped.
  EXPECT_EQ(getUnique(id), 0x012345678u);
  EXPECT_EQ(getBurst(id), 0x0ABCDEFu);
  EXPECT_EQ(getSecondsToZeroDay(id), 4202640000u);
  EXPECT_EQ(getGeneratorVersion(id), 15);
  // The entropy joins both words: 0x012345678 shifted up by 28 bits, with the burst 0x0ABCDEF
  // below it.
  EXPECT_EQ(getEntropyPair(id), (std::pair<std::uint32_t, std::uint64_t>{4202640000u, 0x0123456780ABCDEFu}));
  EXPECT_TRUE(isValid(id));
  EXPECT_TRUE(isDomainSpecific(id));
  EXPECT_TRUE(isCategorized(id));
  EXPECT_FALSE(isGeneric(id));
  EXPECT_FALSE(isNil(id));
}

TEST(KrotagPackingTest, DirectCreationMasksWideArguments) {
  // Without masking, the excess bits would spill into the neighbouring field: 0xFFFF has to shrink
  // to 12 bits as domain and 13 as category, and 0xFF to 3.
  const Krotag id = createKrotagDirectly(static_cast<Domain>(0xFFFF), 0xFFFF, 0xFF, 0, ~0ull, 0xFFFFFFFF);
  EXPECT_EQ(static_cast<std::uint16_t>(getDomain(id)), 0xFFF);
  EXPECT_EQ(getCategory(id), 0x1FFF);
  EXPECT_EQ(getCategoryVersion(id), 7);
  EXPECT_EQ(getBurst(id), 0xFFFFFFFu);
  EXPECT_EQ(getUnique(id), 0xFFFFFFFFFu);
}

TEST(KrotagPackingTest, DirectCreationRebuildsGeneratorOutput) {
  const Krotag made = createKrotag(Domain::Tabulon, 17, 2);
  const auto [secondsToZeroDay, entropy] = getEntropyPair(made);
  const auto unixSeconds = static_cast<std::uint32_t>(6002640000 - secondsToZeroDay);
  // The entropy goes in twice: the full value supplies the upper 36 bits, the cast one the 28-bit
  // burst.
  EXPECT_EQ(createKrotagDirectly(Domain::Tabulon, 17, 2, unixSeconds, entropy, static_cast<std::uint32_t>(entropy)),
            made);
}

struct SecondsCase {
  std::uint32_t unixSeconds;
  std::uint32_t secondsToZeroDay;
};

// 1707672705 = 6002640000 - 0xFFFFFFFF is the earliest second that fits.
constexpr SecondsCase kSecondsCases[] = {
    {0, 0xFFFFFFFF},
    {1707672704, 0xFFFFFFFF},
    {1707672705, 0xFFFFFFFF},
    {1707672706, 0xFFFFFFFE},
    {0xFFFFFFFF, 6002640000 - 0xFFFFFFFFull},
};

// One second before the limit, at 1707672704, the difference is 4294967296, which would wrap to 0
// in 32 bits without the clamp.
TEST(KrotagPackingTest, SecondsToZeroDayClamps) {
  for (const SecondsCase& c : kSecondsCases) {
    SCOPED_TRACE(c.unixSeconds);
    EXPECT_EQ(getSecondsToZeroDay(createKrotagDirectly(Domain::Generic, 0, 0, c.unixSeconds, 0, 0)),
              c.secondsToZeroDay);
  }
}

TEST(KrotagPackingTest, GenericCreationFixesCategory) {
  const Krotag id = createKrotag(Domain::Generic, 1234, 5);
  EXPECT_EQ(getDomain(id), Domain::Generic);
  EXPECT_EQ(getCategory(id), 6991);
  EXPECT_EQ(getCategoryVersion(id), 0);
  EXPECT_TRUE(isGeneric(id));
  EXPECT_FALSE(isDomainSpecific(id));
  EXPECT_FALSE(isCategorized(id));

  // The whole 16-bit code decides: 198 + 4096 masks to 198 but keeps its category.
  const Krotag wide = createKrotag(static_cast<Domain>(198 + 4096), 1234, 5);
  EXPECT_EQ(getDomain(wide), Domain::Generic);
  EXPECT_EQ(getCategory(wide), 1234);
  EXPECT_EQ(getCategoryVersion(wide), 5);
}

TEST(KrotagPackingTest, CreatedIdentifierCarriesClockAndVersion) {
  const auto before = static_cast<std::uint64_t>(std::time(nullptr));
  const Krotag id = createKrotag(Domain::Workbay, 0, 0);
  const auto after = static_cast<std::uint64_t>(std::time(nullptr));
  const std::uint64_t unixSecond = 6002640000 - getSecondsToZeroDay(id);
  // The calibrated second follows the whole-second wall clock and may lag it by up to one second.
  EXPECT_GE(unixSecond + 1, before);
  EXPECT_LE(unixSecond, after);
  EXPECT_EQ(getGeneratorVersion(id), 15);
  EXPECT_TRUE(isDomainSpecific(id));
  EXPECT_FALSE(isCategorized(id));
}

TEST(KrotagPackingTest, NilAndRawRoundTrip) {
  const Krotag nil;
  EXPECT_TRUE(isNil(nil));
  EXPECT_FALSE(isValid(nil));
  EXPECT_EQ(nil, createKrotagFromRaw({}));

  // The fixed seed repeats the same bytes on each run. They need not form a valid identifier,
  // because the raw form has to keep every bit.
  std::mt19937_64 engine(7);
  for (int i = 0; i < 1000; ++i) {
    std::array<std::uint8_t, 16> raw;
    for (auto& byte : raw) {
      byte = static_cast<std::uint8_t>(engine());
    }
    EXPECT_EQ(getRaw(createKrotagFromRaw(raw)), raw);
  }
}

}  // namespace
}  // namespace krotag
