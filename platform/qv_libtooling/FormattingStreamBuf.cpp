/*
 * Collects everything streamed into it in memory and touches the file only on commit or
 * destruction. Before writing, the old file is compared with the new text line by line, with scan
 * durations blanked on both sides. If they agree, the old file stays, including its old durations.
 */
#include "qv_libtooling/FormattingStreamBuf.h"

#include <iostream>
#include <string_view>

#include "support/BoundedFileRead.h"
#include "support/EscapeControlCharacters.h"
#include "support/SafeFileWriter.h"

namespace qv_libtooling {
namespace {

// The line with the scan duration of an fnatlas diagnostics line ("parsed file: ...\tduration: 12 mS") blanked: it
// differs from one scan of the same input to the next. Other lines are returned as they are.
std::string_view withoutScanDuration(std::string_view line, std::string& scratch) {
  constexpr std::string_view kFile = "parsed file: ";
  constexpr std::string_view kDuration = "\tduration: ";
  constexpr std::string_view kUnit = " mS";
  const std::size_t file = line.find(kFile);
  if (file == std::string_view::npos || !line.ends_with(kUnit)) {
    return line;
  }
  const std::size_t duration = line.rfind(kDuration);
  // The duration must start after the file marker; otherwise the line is no diagnostics line.
  if (duration == std::string_view::npos || duration < file + kFile.size()) {
    return line;
  }
  const std::size_t digits = duration + kDuration.size();
  const std::size_t unit = line.size() - kUnit.size();
  // At least one digit is required, and nothing but digits may stand before the unit.
  if (digits == unit || line.substr(digits, unit - digits).find_first_not_of("0123456789") != std::string_view::npos) {
    return line;
  }
  // Only the digits go: a line ending in "duration: 12 mS" and one ending in "duration: 7 mS"
  // become equal.
  scratch.assign(line.substr(0, digits));
  scratch.append(kUnit);
  return scratch;
}

// True when the two texts are the same, scan durations aside.
bool sameTextBesideScanDurations(std::string_view a, std::string_view b) {
  // Each side needs its own scratch, because the returned views may point into it while they are
  // compared.
  std::string scratchA;
  std::string scratchB;
  for (;;) {
    const std::size_t endA = a.find('\n');
    const std::size_t endB = b.find('\n');
    if (withoutScanDuration(a.substr(0, endA), scratchA) != withoutScanDuration(b.substr(0, endB), scratchB)) {
      return false;
    }
    if (endA == std::string_view::npos || endB == std::string_view::npos) {
      // Equal only if both texts end here, so a missing final newline counts as a difference.
      return endA == endB;
    }
    a.remove_prefix(endA + 1);
    b.remove_prefix(endB + 1);
  }
}

}  // namespace

bool FormattingStreamBuf::fileHoldsText() const {
  // The room beyond the text's size allows for longer durations in the old file.
  const support::BoundedRead current = support::readFileBounded(path_, text_.size() + 4096);
  return current.ok() && sameTextBesideScanDurations(current.content, text_);
}

FormattingStreamBuf::FormattingStreamBuf(std::string path) : path_(std::move(path)) {}

FormattingStreamBuf::~FormattingStreamBuf() {
  if (!committed_ && !commit()) {
    std::cerr << "Cannot write file: " << support::escapeControlCharacters(path_) << std::endl;
  }
}

bool FormattingStreamBuf::commit() {
  // Set before the write, so the destructor does not try again after a failed commit.
  committed_ = true;
  if (fileHoldsText()) {
    return true;
  }
  return !support::writeFileSafely(path_, text_, support::WhenUnchanged::Keep);
}

// No put area is ever set, so single characters arrive here and text_ is complete without a flush.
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
