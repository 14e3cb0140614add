/*
 * Pins down how identifiers sort: newest first, with later fields breaking ties. A table of pairs
 * takes the comparison rules one by one, and the other tests check that the countdown within a
 * second agrees with that order, both for identifiers really created and for ones built from
 * chosen fields. Chosen fields make the result independent of the clock; only the test that calls
 * createKrotag has to retry.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ident/krotag/tests/KrotagWords.h"

namespace krotag {
namespace {

struct OrderCase {
  const char* what;
  Krotag smaller;
  Krotag larger;
};

// Each pair differs so that exactly one rule decides, and that rule disagrees with the plain byte order.
const OrderCase kOrderCases[] = {
    {"a later second sorts first, whatever the other fields",
     createKrotagDirectly(Domain::Workbay, 0, 0, 1800000001, 0, 0),
     createKrotagDirectly(Domain::Workbay, 0, 0, 1800000000, ~0ull, 0xFFFFFFF)},
    {"seconds compare across domains and threads before anything else",
     createKrotagDirectly(Domain::Trialkit, 9, 1, 1800000100, ~0ull, 5),
     createKrotagDirectly(Domain::Workbay, 0, 0, 1800000099, 0, 0)},
    {"then the unique bits", createKrotagDirectly(Domain::Trialkit, 0, 0, 1800000000, 0x10000000, 0xFFFFFFF),
     createKrotagDirectly(Domain::Workbay, 0, 0, 1800000000, 0x20000000, 0)},
    {"then the burst", createKrotagDirectly(Domain::Trialkit, 0, 0, 1800000000, 0x10000000, 1),
     createKrotagDirectly(Domain::Workbay, 0, 0, 1800000000, 0x10000000, 2)},
    {"then word 1 (generator version)", fromWords(0xFFF, 0x1000000000000000), fromWords(0x001, 0x2000000000000000)},
    {"then word 0 (domain bits)", fromWords(0x0C6, 0xF000000010000000), fromWords(0x18B, 0xF000000010000000)},
    {"nil before any identifier with a seconds field", Krotag{},
     createKrotagDirectly(Domain::Generic, 0, 0, 0xFFFFFFFF, 0, 0)},
};

// What sorts first is the smaller number of seconds to zero day: 6002640000 - 1800000001 =
// 4202639999 comes before the 4202640000 of the second before it. Each pair is compared in both
// directions, so an ordering that is not symmetric fails too.
TEST(KrotagOrderTest, FieldsDecideInTurn) {
  for (const OrderCase& c : kOrderCases) {
    SCOPED_TRACE(c.what);
    EXPECT_LT(c.smaller, c.larger);
    EXPECT_GT(c.larger, c.smaller);
    EXPECT_NE(c.smaller, c.larger);
    EXPECT_EQ(c.smaller <=> c.smaller, std::strong_ordering::equal);
  }
  EXPECT_EQ(Krotag{}, Krotag{});
  EXPECT_EQ(Krotag{} <=> Krotag{}, std::strong_ordering::equal);
}

// Creation may straddle a second boundary; a few attempts find a pair made within one second.
TEST(KrotagOrderTest, SameSecondOnOneThreadCountsDownAndSortsNewestFirst) {
  for (int attempt = 0; attempt < 10; ++attempt) {
    const Krotag first = createKrotag(Domain::KORVEN, 3, 1);
    const Krotag second = createKrotag(Domain::KORVEN, 3, 1);
    // In a new second the generator draws fresh entropy in place of counting down, so such a pair
    // says nothing about the countdown and is skipped.
    if (getSecondsToZeroDay(first) != getSecondsToZeroDay(second)) {
      continue;
    }
    EXPECT_EQ(getEntropyPair(second).second, getEntropyPair(first).second - 1);
    // The seconds are equal here, so the lower entropy alone puts the newer identifier first.
    EXPECT_LT(second, first);
    return;
  }
  FAIL() << "no two identifiers within one second";
}

TEST(KrotagOrderTest, BurstBorrowsFromUnique) {
  // Entropy 0x30000000 counted down once: unique 2, burst 0xFFFFFFF, still sorting before the first.
  const Krotag first = createKrotagDirectly(Domain::KORVEN, 0, 0, 1800000000, 0x30000000, 0);
  // The counted-down value, 0x2FFFFFFF, is passed for both the unique bits and the burst. Its part
  // above bit 27 is 0x20000000, and its low 28 bits are all ones.
  const Krotag next = createKrotagDirectly(Domain::KORVEN, 0, 0, 1800000000, 0x30000000 - 1, 0x30000000 - 1);
  EXPECT_EQ(getUnique(next), 2u);
  EXPECT_EQ(getBurst(next), 0xFFFFFFFu);
  EXPECT_LT(next, first);
}

TEST(KrotagOrderTest, SortedSequenceIsNewestFirst) {
  std::vector<Krotag> ids;
  // Builds 25 identifiers in the order one thread would create them: seconds going up and, within
  // each second, entropy going down from 1000 to 996. Shifting by 28 puts the value in the unique
  // bits, clear of the burst.
  for (std::uint32_t second = 1800000000; second < 1800000005; ++second) {
    for (std::uint64_t entropy = 1000; entropy > 995; --entropy) {
      ids.push_back(createKrotagDirectly(Domain::Physmesh, 0, 0, second, entropy << 28, 0));
    }
  }
  std::vector<Krotag> sorted = ids;
  std::sort(sorted.begin(), sorted.end());
  // Creation order turned round is newest first, which sorting has to reproduce exactly.
  std::reverse(ids.begin(), ids.end());
  EXPECT_EQ(sorted, ids);
}

}  // namespace
}  // namespace krotag
