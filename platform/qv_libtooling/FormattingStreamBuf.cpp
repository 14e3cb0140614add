#include "qv_libtooling/FormattingStreamBuf.h"

#include <iostream>
#include <regex>

#include "support/BoundedFileRead.h"
#include "support/EscapeControlCharacters.h"
#include "support/SafeFileWriter.h"

namespace qv_libtooling {
namespace {

// The text with the scan durations of fnatlas's diagnostics lines ("parsed file: ...\tduration: 12 mS") blanked:
// they differ from one scan of the same input to the next.
std::string withoutScanDurations(const std::string& text) {
  static const std::regex duration("(parsed file: [^\n]*\tduration: )[0-9]+ mS");
  return std::regex_replace(text, duration, "$1");
}

// True when the file already holds the text, scan durations aside: rewriting it would only make a build tool
// compile the unchanged source again.
bool holdsSameText(const std::string& path, const std::string& text) {
  const support::BoundedRead current = support::readFileBounded(path, text.size() + 4096);
  return current.ok() && withoutScanDurations(current.content) == withoutScanDurations(text);
}

}  // namespace

FormattingStreamBuf::FormattingStreamBuf(std::string path) : path_(std::move(path)) {}

FormattingStreamBuf::~FormattingStreamBuf() {
  if (!committed_ && !commit()) {
    std::cerr << "Cannot write file: " << support::escapeControlCharacters(path_) << std::endl;
  }
}

bool FormattingStreamBuf::commit() {
  committed_ = true;
  if (holdsSameText(path_, text_)) {
    return true;
  }
  return !support::writeFileSafely(path_, text_, support::WhenUnchanged::Keep);
}

FormattingStreamBuf::int_type FormattingStreamBuf::overflow(int_type character) {
  if (!traits_type::eq_int_type(character, traits_type::eof())) {
    text_.push_back(traits_type::to_char_type(character));
  }
  return traits_type::not_eof(character);
}

std::streamsize FormattingStreamBuf::xsputn(const char_type* text, std::streamsize count) {
  text_.append(text, static_cast<std::size_t>(count));
  return count;
}

}  // namespace qv_libtooling
