#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>

#include "support/SafeFileWriter.h"

namespace fnatlas {

/// An output stream that owns its buffer; the file behind it changes only when the writer it hands over is
/// committed, and a stream destroyed uncommitted leaves the file as it was.
class OutputFile final : public std::ostream {
 public:
  /// `writer` moves everything written into the file's safe writer and gives that writer; `abandon` drops what was
  /// written. Both are empty for a stream that keeps nothing.
  OutputFile(std::unique_ptr<std::streambuf> buffer, std::string path, std::function<support::SafeFileWriter*()> writer,
             std::function<void()> abandon)
      : std::ostream(buffer.get()),
        buffer_(std::move(buffer)),
        path_(std::move(path)),
        writer_(std::move(writer)),
        abandon_(std::move(abandon)) {}

  ~OutputFile() override {
    if (abandon_) {
      abandon_();
    }
    rdbuf(nullptr);
  }

  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  /// Flushes the stream and gives the writer that holds the whole text, ready to be committed (with the other files
  /// of the run); nullptr for a stream that keeps nothing or whose file already holds its text. Nothing may be written
  /// to the stream afterwards.
  support::SafeFileWriter* writer() {
    flush();
    return writer_ ? writer_() : nullptr;
  }

  const std::string& path() const { return path_; }

 private:
  std::unique_ptr<std::streambuf> buffer_;
  std::string path_;
  std::function<support::SafeFileWriter*()> writer_;
  std::function<void()> abandon_;
};

}  // namespace fnatlas
