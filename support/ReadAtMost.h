#pragma once

#include <algorithm>
#include <cstddef>
#include <string>

namespace support {

/// Reads from `readSome` until it gives no more bytes or holds `maxBytes + 1` of them, so that a source above the
/// bound shows as longer than it without being read whole. `readSome(char* buffer, std::size_t size)` places up to
/// `size` bytes and returns how many, 0 only at the end; what it throws passes through.
template <class ReadSome>
std::string readAtMost(std::size_t maxBytes, ReadSome&& readSome) {
  std::string text;
  char buffer[16 * 1024];
  while (text.size() <= maxBytes) {
    const std::size_t count = readSome(buffer, std::min(sizeof buffer, maxBytes + 1 - text.size()));
    if (count == 0) {
      break;
    }
    text.append(buffer, count);
  }
  return text;
}

}  // namespace support
