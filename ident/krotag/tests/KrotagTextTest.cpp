#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "ident/krotag/KrotagText.h"
#include "ident/krotag/tests/KrotagWords.h"

namespace krotag {
namespace {

// Computed independently with Python's RFC 4648 encoder: each word w gives
// base64.b32encode((w << 7).to_bytes(9, "big"))[:13], i.e. the 64-bit word right-aligned in 13 digits.
constexpr std::string_view kKnownText = "qvP7J7TFAAKXTPPACI2FM6FE2IMLid";
const Krotag kKnownId = createKrotagDirectly(Domain::KORVEN, 1234, 5, 1800000000, 0x0123456789ABCDEF, 0x0ABCDEF);

TEST(KrotagTextTest, KnownAnswers) {
  EXPECT_EQ(toString(kKnownId), kKnownText);
  EXPECT_EQ(toUString(kKnownId), u"qvP7J7TFAAKXTPPACI2FM6FE2IMLid");
  const std::array<char, 31> text = encode31(kKnownId);
  EXPECT_EQ(std::string_view(text.data()), kKnownText);
  EXPECT_EQ(text[30], '\0');
  EXPECT_EQ(toString(Krotag{}), "qvAAAAAAAAAAAAAAAAAAAAAAAAAAid");
  // All bits set: the first digit of each word holds only 4 bits (value 15, "P").
  EXPECT_EQ(toString(createKrotagFromRaw([] {
              std::array<std::uint8_t, 16> raw;
              raw.fill(0xFF);
              return raw;
            }())),
            "qvP777777777777P777777777777id");
  EXPECT_EQ(createKrotagFromStringView(kKnownText), kKnownId);
}

TEST(KrotagTextTest, RandomIdentifiersRoundTrip) {
  std::mt19937_64 engine(42);
  for (int i = 0; i < 10000; ++i) {
    std::array<std::uint8_t, 16> raw;
    for (auto& byte : raw) {
      byte = static_cast<std::uint8_t>(engine());
    }
    const Krotag id = i % 2 == 0 ? createKrotagFromRaw(raw) : createKrotag(static_cast<Domain>(i % 4096), i, i);
    SCOPED_TRACE(toString(id));
    EXPECT_EQ(createKrotagFromStringView(toString(id)), id);
    EXPECT_EQ(createKrotagFromString(encode31(id)), id);
    if (i % 2 == 1) {
      EXPECT_EQ(toString(id)[2], 'P');
    }
  }
}

TEST(KrotagTextTest, LengthAndMarkers) {
  const std::string text(kKnownText);
  EXPECT_TRUE(isNil(createKrotagFromStringView(text.substr(0, 29))));
  EXPECT_TRUE(isNil(createKrotagFromStringView({})));
  EXPECT_TRUE(isNil(createKrotagFromStringView("")));
  EXPECT_EQ(createKrotagFromStringView(text + "X"), kKnownId);
  EXPECT_EQ(createKrotagFromStringView(text + "trailing text"), kKnownId);

  for (const auto& [position, replacement] :
       {std::pair{0, 'Q'}, {1, 'V'}, {28, 'I'}, {29, 'D'}, {0, 'x'}, {29, '\0'}}) {
    std::string broken = text;
    broken[position] = replacement;
    SCOPED_TRACE(broken);
    EXPECT_TRUE(isNil(createKrotagFromStringView(broken)));
  }

  std::array<char, 31> array = encode31(kKnownId);
  array[30] = 'Z';
  EXPECT_EQ(createKrotagFromString(array), kKnownId);
}

TEST(KrotagTextTest, CharactersOutsideTheAlphabetGiveInvalid) {
  const std::string text(kKnownText);
  for (std::size_t position = 2; position < 28; ++position) {
    for (const char bad : {'a', 'z', '0', '1', '8', '9', '=', ' ', '\0', '\xC3'}) {
      std::string broken = text;
      broken[position] = bad;
      const Krotag parsed = createKrotagFromStringView(broken);
      EXPECT_FALSE(isValid(parsed)) << broken;
    }
  }
}

TEST(KrotagTextTest, DecodingStopsAtTheFirstBadPair) {
  // Digits "P7J7T" and "ACI2F" are read before the bad pair at index 5, accumulated as word * 32 + digit:
  // word 1 = 0xFFA7F3, word 0 = 0x12345, whose domain bits are then cleared to 0x12000.
  std::string broken(kKnownText);
  broken[2 + 5] = 'a';
  EXPECT_EQ(words(createKrotagFromStringView(broken)), (std::pair<std::uint64_t, std::uint64_t>{0x12000, 0xFFA7F3}));
  broken = kKnownText;
  broken[15 + 5] = '1';
  EXPECT_EQ(words(createKrotagFromStringView(broken)), (std::pair<std::uint64_t, std::uint64_t>{0x12000, 0xFFA7F3}));
}

TEST(KrotagTextTest, FirstDigitLosesItsTopBit) {
  // "Z" is 25: as a first digit only 25 - 16 = 9 remains, so "Z..." reads like "J...".
  const Krotag fromZ = createKrotagFromStringView("qvZAAAAAAAAAAAAAAAAAAAAAAAAAid");
  EXPECT_EQ(fromZ, createKrotagFromStringView("qvJAAAAAAAAAAAAAAAAAAAAAAAAAid"));
  EXPECT_EQ(words(fromZ).second, 0x9000000000000000u);
}

TEST(KrotagTextTest, StreamWritesColouredParts) {
  std::ostringstream out;
  out << kKnownId;
  EXPECT_EQ(out.str(),
            "\x1b[35mqv\x1b[33mP\x1b[32m\x1b[1m7J7TFAA\x1b[33mKXTPP\x1b[36mACI2FM6\x1b[32mFE2I\x1b[33mML"
            "\x1b[35mid\x1b[0m");
}

}  // namespace
}  // namespace krotag
