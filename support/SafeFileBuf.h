#pragma once

#include <array>
#include <filesystem>
#include <streambuf>

#include "support/SafeFileWriter.h"

namespace support {

/// A stream buffer over a SafeFileWriter, for writers that produce their output through a std::ostream.
///
/// Nothing reaches the target before commit(); a buffer destroyed uncommitted leaves the target as it was.
class SafeFileBuf final : public std::streambuf {
 public:
  explicit SafeFileBuf(std::filesystem::path target, WhenUnchanged whenUnchanged = WhenUnchanged::Replace);
  ~SafeFileBuf() override = default;
  SafeFileBuf(const SafeFileBuf&) = delete;
  SafeFileBuf& operator=(const SafeFileBuf&) = delete;

  /// True while the file is open and every write so far has succeeded.
  bool ok() const noexcept { return writer_.ok(); }
  /// Flushes the buffered bytes and commits the file; false on any failure.
  bool commit();
  /// Flushes the buffered bytes and gives the writer that holds them, to commit it together with other files
  /// (commitTogether); nothing may be written through the buffer afterwards.
  SafeFileWriter& flushToWriter() {
    flushBuffer();
    return writer_;
  }
  /// Drops everything written.
  void discard() noexcept { writer_.discard(); }
  std::error_code error() const noexcept { return writer_.error(); }

 protected:
  int_type overflow(int_type ch) override;
  std::streamsize xsputn(const char_type* text, std::streamsize count) override;
  int sync() override;

 private:
  bool flushBuffer();

  SafeFileWriter writer_;
  std::array<char, 64 * 1024> buffer_;
};

}  // namespace support
