#pragma once

#include <memory>
#include <ostream>
#include <streambuf>
#include <utility>

namespace fnatlas::detail {

/// An output stream that owns its buffer: when destroyed it flushes, then destroys the buffer.
class BufOwningOStream final : public std::ostream {
public:
  explicit BufOwningOStream(std::unique_ptr<std::streambuf> buffer)
      : std::ostream(buffer.get()), buffer_(std::move(buffer)) {}

  ~BufOwningOStream() override {
    flush();
    rdbuf(nullptr);
    buffer_.reset();
  }

private:
  std::unique_ptr<std::streambuf> buffer_;
};

} // namespace fnatlas::detail
