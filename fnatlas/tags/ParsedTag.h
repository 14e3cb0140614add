#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "qv_libtooling/SourceLocation.h"

namespace fnatlas {

/// One block command read from a declaration's doxygen comment (a `qv` tag or an ordinary doxygen command).
struct DoxygenTagEntry {
  /// The command name without its marker, e.g. "qvNargin"; empty for the description entry.
  std::string name;
  /// The command's argument words in order, surrounding quotes removed.
  std::vector<std::string> arguments;
  /// The command's paragraph text, trimmed.
  std::string text;
  /// Where the command starts in the source.
  qv_libtooling::SourceLocation location;
};

/// The name under which other parts of fnatlas refer to one read tag occurrence.
using ParsedTag = DoxygenTagEntry;

/// The doxygen comment of one declaration, keyed by command name.
///
/// Ordered, so that the entries of one name are met in document order and equal comments read the same way.
using ParsedDoxygenComment = std::multimap<std::string, DoxygenTagEntry>;

/// The occurrences of one tag in a ParsedDoxygenComment, as returned by getTagEntries.
using ParsedTagRange = std::pair<ParsedDoxygenComment::const_iterator, ParsedDoxygenComment::const_iterator>;

}  // namespace fnatlas
