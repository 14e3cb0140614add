/*
 * Finds the occurrences of one tag in a parsed comment and enforces the caller's limits on them.
 * getTagEntries first checks the number of occurrences, then passes each one to checkEntry, which
 * tests argument count, free text and single arguments in that order. The helpers above them build
 * the message texts. Since errors are fatal, a range that is returned has passed the checks, and
 * callers may rely on the argument counts they asked for.
 */
#include "fnatlas/tags/TagLookup.h"

#include <cstddef>
#include <iterator>
#include <string>

#include <clang/AST/ASTContext.h>
#include <clang/AST/DeclBase.h>

#include "fnatlas/base/ReportError.h"

namespace fnatlas {
namespace {

// The plural is used for every count but 1, so 0 gives "times".
std::string countWord(const char* word, std::uint32_t count) {
  return word + std::string(count == 1 ? "" : "s") + ".\n";
}

// Equal bounds read as an exact count: 2 and 2 give "should be specified 2 times.", while 1 and 3
// give "in the range of [1, 3]."
std::string allowedRange(const std::string& name, std::uint32_t a, std::uint32_t b) {
  if (a == b) {
    return name + " should be specified " + std::to_string(a) + countWord(" time", a) + "\n";
  }
  return name + "'s appearance should be in the range of [" + std::to_string(a) + ", " + std::to_string(b) + "].\n\n";
}

// Joins the violated limit and the allowed range. The number is the limit, not the count found:
// for a tag x missing with bounds 1 and 1 the text starts "This doxygen tag is expected at least 1
// time." and goes on with "x should be specified 1 time."
std::string countReport(const char* opening, std::uint32_t number, const char* word, const std::string& name,
                        std::uint32_t a, std::uint32_t b) {
  return opening + std::to_string(number) + countWord(word, number) + allowedRange(name, a, b);
}

void checkEntry(const DoxygenTagEntry& entry, CountRange argumentCounts, const TagTextCheck& textCheck,
                ValidateBase& validator) {
  const std::size_t count = entry.arguments.size();
  if (count < argumentCounts.min) {
    reportError(WRONG_TAG_USAGE, entry.name,
                countReport("This doxygen tag is expected to have at least ", argumentCounts.min, " argument",
                            "Tag arguments", argumentCounts.min, argumentCounts.max),
                entry.location);
  }
  if (count > argumentCounts.max) {
    reportError(WRONG_TAG_USAGE, entry.name,
                countReport("This doxygen tag has more than ", argumentCounts.max, " argument", "Tag arguments",
                            argumentCounts.min, argumentCounts.max),
                entry.location);
  }
  // An empty std::function would throw when called, so it is tested first and means that any text
  // is accepted.
  if (textCheck && !textCheck(entry.text)) {
    reportError(WRONG_TAG_USAGE, entry.name, "This doxygen tag contains unexpected text: '" + entry.text + "'",
                entry.location);
  }
  for (std::size_t index = 0; index < count; ++index) {
    const std::string& argument = entry.arguments[index];
    // The validator also receives the zero-based position, which lets it judge arguments by their
    // place in the tag.
    if (!validator.validate(TagArgument{argument, index})) {
      reportError(WRONG_TAG_USAGE, entry.name,
                  "This doxygen tag contains unexpected value: '" + argument + "'\n" + validator.expectedText(),
                  entry.location);
    }
  }
}

}  // namespace

ParsedTagRange getTagEntries(const clang::Decl& declaration, const ParsedDoxygenComment& comment,
                             const std::string& tag, CountRange occurrences, CountRange argumentCounts,
                             const TagTextCheck& textCheck, ValidateBase& validator) {
  const ParsedTagRange range = comment.equal_range(tag);
  const auto count = static_cast<std::size_t>(std::distance(range.first, range.second));
  // An absent optional tag is no error; the returned range has equal ends, which callers test to
  // detect it.
  if (count == 0 && occurrences.min == 0) {
    return range;
  }
  if (count < occurrences.min || count > occurrences.max) {
    // Too few or too many occurrences concern the comment as a whole, and with none there is no
    // entry to point at, so the declaration's position is used.
    const qv_libtooling::SourceLocation location(declaration.getLocation(),
                                                 declaration.getASTContext().getSourceManager());
    if (count < occurrences.min) {
      reportError(WRONG_TAG_USAGE, tag,
                  countReport("This doxygen tag is expected at least ", occurrences.min, " time", tag, occurrences.min,
                              occurrences.max),
                  location);
    }
    reportError(WRONG_TAG_USAGE, tag,
                countReport("This doxygen tag is specified more than ", occurrences.max, " time", tag, occurrences.max,
                            occurrences.max),
                location);
  }
  for (auto entry = range.first; entry != range.second; ++entry) {
    checkEntry(entry->second, argumentCounts, textCheck, validator);
  }
  return range;
}

}  // namespace fnatlas
