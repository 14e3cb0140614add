#pragma once

#include <streambuf>
#include <string_view>

namespace fnatlas::detail {

/// A read-only stream buffer over bytes held elsewhere; in_avail() is exactly the number of unread bytes.
class MemoryStreamBuf : public std::streambuf {
 public:
  /// A buffer reading `bytes`, which must outlive it.
  explicit MemoryStreamBuf(std::string_view bytes) {
    // The get area is only read, never written through.
    char* begin = const_cast<char*>(bytes.data());
    setg(begin, begin, begin + bytes.size());
  }
};

}  // namespace fnatlas::detail
