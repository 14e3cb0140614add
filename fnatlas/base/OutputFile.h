#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>

namespace fnatlas {

/// An output stream that owns its buffer; the file behind it is complete once commit() succeeded, and a stream
/// destroyed uncommitted leaves the file as it was.
class OutputFile final : public std::ostream {
 public:
  /// `commit` makes the written text the file's content and tells whether that worked; `abandon` drops it.
  /// Both are empty for a stream that keeps nothing.
  OutputFile(std::unique_ptr<std::streambuf> buffer, std::string path, std::function<bool()> commit,
             std::function<void()> abandon)
      : std::ostream(buffer.get()),
        buffer_(std::move(buffer)),
        path_(std::move(path)),
        commit_(std::move(commit)),
        abandon_(std::move(abandon)) {}

  ~OutputFile() override {
    if (!committed_ && abandon_) {
      abandon_();
    }
    rdbuf(nullptr);
  }

  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  /// Flushes and completes the file; false when it could not be written.
  bool commit() {
    flush();
    committed_ = true;
    return !commit_ || commit_();
  }

  const std::string& path() const { return path_; }

 private:
  std::unique_ptr<std::streambuf> buffer_;
  std::string path_;
  std::function<bool()> commit_;
  std::function<void()> abandon_;
  bool committed_ = false;
};

}  // namespace fnatlas
