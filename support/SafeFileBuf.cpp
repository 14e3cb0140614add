/*
 * Gathers stream output in a fixed array and hands it to the file writer when the array fills, on
 * a flush and on commit. A failed write still empties the array. The failure is then remembered by
 * the writer alone.
 */
#include "support/SafeFileBuf.h"

#include <string_view>

namespace support {

SafeFileBuf::SafeFileBuf(std::filesystem::path target, WhenUnchanged whenUnchanged)
    : writer_(std::move(target), whenUnchanged) {
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

bool SafeFileBuf::commit() { return flushBuffer() && writer_.commit(); }

SafeFileBuf::int_type SafeFileBuf::overflow(int_type ch) {
  if (!flushBuffer()) {
    return traits_type::eof();
  }
  if (!traits_type::eq_int_type(ch, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(ch);
    pbump(1);
  }
  return traits_type::not_eof(ch);
}

std::streamsize SafeFileBuf::xsputn(const char_type* text, std::streamsize count) {
  if (count <= epptr() - pptr()) {
    traits_type::copy(pptr(), text, static_cast<std::size_t>(count));
    pbump(static_cast<int>(count));
    return count;
  }
  // The block exceeds the space left: bytes buffered earlier go first to keep the order, then this
  // block directly.
  if (!flushBuffer() || !writer_.write(std::string_view(text, static_cast<std::size_t>(count)))) {
    return 0;
  }
  return count;
}

int SafeFileBuf::sync() { return flushBuffer() ? 0 : -1; }

bool SafeFileBuf::flushBuffer() {
  const std::string_view pending(pbase(), static_cast<std::size_t>(pptr() - pbase()));
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return writer_.write(pending);
}

}  // namespace support
