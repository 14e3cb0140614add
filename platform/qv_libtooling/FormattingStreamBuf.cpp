#include "qv_libtooling/FormattingStreamBuf.h"

#include <iostream>

#include "support/EscapeControlCharacters.h"
#include "support/SafeFileWriter.h"

namespace qv_libtooling {

FormattingStreamBuf::FormattingStreamBuf(std::string path) : path_(std::move(path)) {}

FormattingStreamBuf::~FormattingStreamBuf() {
  if (!committed_ && !commit()) {
    std::cerr << "Cannot write file: " << support::escapeControlCharacters(path_) << std::endl;
  }
}

bool FormattingStreamBuf::commit() {
  committed_ = true;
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
