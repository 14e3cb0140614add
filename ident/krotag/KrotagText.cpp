/*
 * Converts identifiers to and from their 30-character text form. Encoding takes the two 64-bit
 * words through the layout helpers and writes word 1 ahead of word 0; toString, toUString and the
 * stream operator build on encode31, so the layout is produced in one place. Both parse functions
 * end in decode, which checks the markers first and then reads the two digit runs in step. decode
 * indexes up to position 29 without a length check, so a caller has to establish the length first.
 */
#include "ident/krotag/KrotagText.h"

#include <cstdint>
#include <ostream>

#include "ident/krotag/detail/KrotagLayout.h"

namespace krotag {
namespace {

constexpr std::size_t kTextLength = 30;
constexpr std::size_t kDigitsPerWord = 13;
constexpr std::size_t kWord1Position = 2;
// Word 0 starts at 2 + 13 = 15 and ends at 27, right before the closing marker at 28.
constexpr std::size_t kWord0Position = kWord1Position + kDigitsPerWord;
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";

// Maps a byte to its digit value, with -1 for the bytes outside the alphabet. Lower-case letters
// are among those, so parsing is case-sensitive.
constexpr std::array<std::int8_t, 256> makeDecodingTable() {
  std::array<std::int8_t, 256> table{};
  table.fill(-1);
  for (std::size_t digit = 0; digit < kAlphabet.size(); ++digit) {
    table[static_cast<unsigned char>(kAlphabet[digit])] = static_cast<std::int8_t>(digit);
  }
  return table;
}

constexpr std::array<std::int8_t, 256> kDecodingTable = makeDecodingTable();

void encodeWord(std::uint64_t word, char* out) {
  for (std::size_t i = 0; i < kDigitsPerWord; ++i) {
    // Thirteen digits carry 65 bits, one more than the word has. The first shift is 60, which
    // leaves only 4 bits, so the leading digit lies between A and P; the last shift is 0.
    out[i] = kAlphabet[(word >> (5 * (kDigitsPerWord - 1 - i))) & 31];
  }
}

// `text` holds at least 30 characters.
Krotag decode(std::string_view text) {
  // The markers are tested before any digit, so text with wrong markers gives nil even when its
  // digits are good.
  if (text[0] != 'q' || text[1] != 'v' || text[28] != 'i' || text[29] != 'd') {
    return {};
  }
  std::uint64_t word0 = 0;
  std::uint64_t word1 = 0;
  for (std::size_t i = 0; i < kDigitsPerWord; ++i) {
    const std::int8_t digit1 = kDecodingTable[static_cast<unsigned char>(text[kWord1Position + i])];
    const std::int8_t digit0 = kDecodingTable[static_cast<unsigned char>(text[kWord0Position + i])];
    if (digit1 < 0 || digit0 < 0) {
      // Parsing stops at the first bad digit in either word and keeps what was accumulated so far.
      // Clearing the domain bits leaves domain code 0, whatever digits came before.
      return detail::fromWords(word0 & ~detail::kDomainMask, word1);
    }
    // The first digit's top bit falls out of the 64-bit word.
    word1 = word1 * 32 + static_cast<std::uint64_t>(digit1);
    word0 = word0 * 32 + static_cast<std::uint64_t>(digit0);
  }
  return detail::fromWords(word0, word1);
}

}  // namespace

std::array<char, 31> encode31(const Krotag& id) {
  std::array<char, 31> text{};
  text[0] = 'q';
  text[1] = 'v';
  encodeWord(detail::word1(id), text.data() + kWord1Position);
  encodeWord(detail::word0(id), text.data() + kWord0Position);
  text[28] = 'i';
  text[29] = 'd';
  text[30] = '\0';
  return text;
}

std::string toString(const Krotag& id) { return std::string(encode31(id).data(), kTextLength); }

std::u16string toUString(const Krotag& id) {
  const std::array<char, 31> text = encode31(id);
  return std::u16string(text.begin(), text.begin() + kTextLength);
}

Krotag createKrotagFromString(const std::array<char, 31>& text) {
  // The view spans all 31 characters, but decode stops at index 29, so the last array element has
  // no influence on the result.
  return decode(std::string_view(text.data(), text.size()));
}

Krotag createKrotagFromStringView(std::string_view text) {
  if (text.data() == nullptr || text.size() < kTextLength) {
    return {};
  }
  return decode(text);
}

std::ostream& operator<<(std::ostream& out, const Krotag& id) {
  struct Part {
    std::string_view escape;
    std::size_t begin;
    std::size_t end;
  };
  // The ranges are half-open and must join without gaps from 0 to 30, or characters would be lost
  // or repeated. Colours change at digit boundaries, not bit boundaries: the digit at position 9
  // holds bits 25-29 of word 1, two of the seconds and three of the burst.
  static constexpr std::array<Part, 8> kParts{{
      {"\x1b[35m", 0, 2},
      {"\x1b[33m", 2, 3},
      {"\x1b[32m\x1b[1m", 3, 10},
      {"\x1b[33m", 10, 15},
      {"\x1b[36m", 15, 22},
      {"\x1b[32m", 22, 26},
      {"\x1b[33m", 26, 28},
      {"\x1b[35m", 28, 30},
  }};
  const std::array<char, 31> text = encode31(id);
  for (const Part& part : kParts) {
    out << part.escape << std::string_view(text.data() + part.begin, part.end - part.begin);
  }
  return out << "\x1b[0m";
}

}  // namespace krotag
