/*
 * Emits a remark whose fix-it adds a missing tag to a doxygen comment. The comment's raw
 * characters are read first, to find where the text goes and how a new line of that comment
 * starts; the marker is then taken from the commands the comment already has. The finished text is
 * checked against a process-wide table before anything is reported, so a repeated suggestion stays
 * silent.
 */
#include "fnatlas/records/SuggestDoxygenContent.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string_view>

#include <clang/AST/ASTContext.h>
#include <clang/AST/Comment.h>
#include <clang/Basic/Diagnostic.h>
#include <clang/Basic/SourceManager.h>
#include <llvm/Support/Casting.h>

#include "qv_libtooling/SourceLocation.h"

namespace fnatlas {
namespace {

constexpr std::string_view kBlanks = " \t\r\n";

/// How the suggested text joins the comment, worked out from the comment's characters.
struct Placement {
  clang::SourceLocation insertionPoint;
  // Goes before the marker: a single blank, or a line break with the comment's own line prefix.
  std::string separator;
  bool trailingLineBreak = false;
};

/// The characters from `begin` to `end` inclusive and everything after them in the file; empty when unreadable.
struct CommentText {
  std::string_view range;
  std::string_view fromEnd;
};

// Gives nothing unless both ends lie in one file, in order and inside its buffer; the caller then
// falls back to a plain placement. Both views point into the source manager's buffer and hold only
// as long as it does.
std::optional<CommentText> readCommentText(clang::SourceLocation begin, clang::SourceLocation end,
                                           const clang::SourceManager& sourceManager) {
  const auto [beginFile, beginOffset] = sourceManager.getDecomposedLoc(sourceManager.getSpellingLoc(begin));
  const auto [endFile, endOffset] = sourceManager.getDecomposedLoc(sourceManager.getSpellingLoc(end));
  if (beginFile.isInvalid() || beginFile != endFile || endOffset < beginOffset) {
    return std::nullopt;
  }
  bool invalid = false;
  const llvm::StringRef buffer = sourceManager.getBufferData(beginFile, &invalid);
  if (invalid || endOffset >= buffer.size()) {
    return std::nullopt;
  }
  const std::string_view file(buffer.data(), buffer.size());
  // The two views share the character at endOffset: offsets 10 and 14 give a range of 5
  // characters, and fromEnd starts at 14.
  return CommentText{file.substr(beginOffset, endOffset - beginOffset + 1), file.substr(endOffset)};
}

Placement placeSuggestion(clang::SourceLocation begin, clang::SourceLocation end,
                          const clang::SourceManager& sourceManager) {
  // The fallback for one-line or unreadable comments: directly behind the last character, after
  // one blank.
  Placement placement{end.getLocWithOffset(1), " ", false};
  const std::optional<CommentText> text = readCommentText(begin, end, sourceManager);
  if (!text || sourceManager.getSpellingLineNumber(begin) == sourceManager.getSpellingLineNumber(end)) {
    return placement;
  }
  const std::string_view range = text->range;
  const std::size_t lastText = range.find_last_not_of(kBlanks);
  if (lastText != std::string_view::npos && lastText + 1 < range.size()) {
    // Trailing blanks are stepped over, so the text follows the last visible character. In "Adds
    // two.\n * Fast.\n" that is the full stop at 17, which puts the insertion point at offset 18.
    placement.insertionPoint = begin.getLocWithOffset(static_cast<int>(lastText + 1));
  }
  placement.separator.clear();
  const std::size_t lineBreak = range.find('\n');
  if (lineBreak != std::string_view::npos) {
    // Copies the run of blanks, stars and slashes that opens the second line. For "Adds two.\n *
    // Fast.\n" it spans offsets 10 to 13, so the separator is "\n * ". The std::min calls turn
    // npos into the range's size when nothing else follows.
    const std::size_t secondLine = std::min(range.find_first_not_of("\r\n", lineBreak), range.size());
    const std::size_t runEnd = std::min(range.find_first_not_of(" \t*/", secondLine), range.size());
    placement.separator = "\n" + std::string(range.substr(secondLine, runEnd - secondLine));
  }
  const std::size_t closing = text->fromEnd.find_first_of("*\n");
  // A star found before the next line break is taken as the comment's closing mark, which must
  // move to a line of its own; the end of the file counts the same. If the line ends first, no
  // extra break is needed.
  placement.trailingLineBreak = closing == std::string_view::npos || text->fromEnd[closing] == '*';
  if (placement.separator.empty()) {
    placement.separator = " ";
  }
  return placement;
}

/// The texts already suggested, by insertion point; lives for the whole process.
std::map<qv_libtooling::SourceLocation, std::set<std::string>>& suggestedTexts() {
  static std::map<qv_libtooling::SourceLocation, std::set<std::string>> suggested;
  return suggested;
}

// Follows the first block command in the comment, so that a comment written with backslashes gets
// a backslash; without such a command the marker is '@'.
char commandMarker(const clang::comments::FullComment& comment) {
  for (const clang::comments::BlockContentComment* child : comment.getBlocks()) {
    if (const auto* command = llvm::dyn_cast<clang::comments::BlockCommandComment>(child)) {
      return command->getCommandMarker() == clang::comments::CMK_Backslash ? '\\' : '@';
    }
  }
  return '@';
}

}  // namespace

void suggestDoxygenContent(const std::string& tagName, const std::string& value,
                           const clang::comments::FullComment& comment, clang::ASTContext& context) {
  const clang::SourceLocation begin = comment.getBeginLoc();
  const clang::SourceLocation end = comment.getEndLoc();
  if (begin.isInvalid() || end.isInvalid()) {
    return;
  }
  const clang::SourceManager& sourceManager = context.getSourceManager();
  const Placement placement = placeSuggestion(begin, end, sourceManager);

  std::string suggestion = placement.separator + commandMarker(comment) + tagName;
  if (!value.empty()) {
    suggestion += " " + value;
  }
  if (placement.trailingLineBreak) {
    suggestion += "\n";
  }

  const qv_libtooling::SourceLocation insertionPoint(placement.insertionPoint, sourceManager);
  // insert() reports false for a text already in the set. A different tag or value at the same
  // point is still suggested.
  if (!suggestedTexts()[insertionPoint].insert(suggestion).second) {
    return;
  }

  clang::DiagnosticsEngine& diagnostics = context.getDiagnostics();
  const unsigned id =
      diagnostics.getCustomDiagID(clang::DiagnosticsEngine::Remark, "Please add this doxygen content: ");
  // If trailing blanks were stepped over, the insertion point lies before `end` and those blanks
  // are replaced. The character range excludes the character at `end` itself, which stays in the
  // file.
  const bool replacesBlanks = sourceManager.isBeforeInTranslationUnit(placement.insertionPoint, end);
  diagnostics.Report(placement.insertionPoint, id)
      << (replacesBlanks ? clang::FixItHint::CreateReplacement(
                               clang::CharSourceRange::getCharRange(placement.insertionPoint, end), suggestion)
                         : clang::FixItHint::CreateInsertion(placement.insertionPoint, suggestion));
}

void resetSuggestedDoxygenContentForTesting() { suggestedTexts().clear(); }

}  // namespace fnatlas
