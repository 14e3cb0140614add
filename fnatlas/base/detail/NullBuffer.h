#pragma once

#include <streambuf>

namespace fnatlas::detail {

/// A stream buffer that accepts every character and keeps nothing.
class NullBuffer final : public std::streambuf {
 public:
  ~NullBuffer() override = default;

 protected:
  int_type overflow(int_type character) override { return character; }
};

}  // namespace fnatlas::detail
