#pragma once

#include "qv_libtooling/qvqv_libtooling_export.h"

#include <streambuf>
#include <string>

namespace qv_libtooling {

/// Stream buffer of one generated source file: collects the text and writes it to the file when destroyed.
///
/// The file is written through the safe writer, so it is either complete or as it was; a file whose text would not
/// change, scan durations in fnatlas's diagnostics lines aside, is left untouched. A failure in the destructor is
/// reported on standard error.
class QVQV_LIBTOOLING_EXPORT FormattingStreamBuf : public std::streambuf {
 public:
  /// A buffer whose text goes to `path`.
  explicit FormattingStreamBuf(std::string path);
  FormattingStreamBuf(const FormattingStreamBuf&) = delete;
  FormattingStreamBuf& operator=(const FormattingStreamBuf&) = delete;
  /// Writes the collected text to the file unless commit() already did.
  ~FormattingStreamBuf() override;

  /// Writes the collected text to the file now; false when the file cannot be written.
  bool commit();

  /// Drops the collected text: the file is left as it was, also when the buffer is destroyed.
  void discard() { committed_ = true; }

  /// True when the file already holds the collected text, scan durations aside: rewriting it would only make a build
  /// tool compile the unchanged source again.
  bool fileHoldsText() const;

  /// The text collected so far.
  const std::string& text() const { return text_; }

  /// The file the text goes to.
  const std::string& path() const { return path_; }

 protected:
  int_type overflow(int_type character) override;
  std::streamsize xsputn(const char_type* text, std::streamsize count) override;

 private:
  std::string path_;
  std::string text_;
  bool committed_ = false;
};

}  // namespace qv_libtooling
