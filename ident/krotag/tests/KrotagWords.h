#pragma once

#include <cstdint>
#include <cstring>
#include <utility>

#include "ident/krotag/Krotag.h"

namespace krotag {

// Word 0 and word 1 of an identifier, read from its raw form as the tests' independent view of the layout.
inline std::pair<std::uint64_t, std::uint64_t> words(const Krotag& id) {
  std::pair<std::uint64_t, std::uint64_t> result;
  std::memcpy(&result.first, getRaw(id).data(), 8);
  std::memcpy(&result.second, getRaw(id).data() + 8, 8);
  return result;
}

// The identifier whose raw form holds the two words.
inline Krotag fromWords(std::uint64_t word0, std::uint64_t word1) {
  std::array<std::uint8_t, 16> raw;
  std::memcpy(raw.data(), &word0, 8);
  std::memcpy(raw.data() + 8, &word1, 8);
  return createKrotagFromRaw(raw);
}

}  // namespace krotag
