/*
 * Sorts the Clang diagnostics of a run into printed text, tag errors and rewrite records.
 * HandleDiagnostic decides what becomes of a diagnostic; what is to be printed goes through
 * printDiagnostic, which applies the counting rules, and then show, which either prints at once or
 * stores a copy in kept_. closeKept prints or drops the stored ones on the next BeginSourceFile or
 * on finish, so message text read before then lacks them. The base printer's NumErrors and
 * NumWarnings are the shared counts, and replaying must leave them unchanged.
 */
#include "fnatlas/driver/FixItConsumer.h"

#include <cctype>
#include <iostream>
#include <memory>
#include <optional>
#include <vector>

#include <clang/Basic/DiagnosticComment.h>
#include <clang/Basic/SourceManager.h>
#include <llvm/ADT/SmallString.h>

#include "fnatlas/base/DoxygenTagTable.h"
#include "fnatlas/base/ReportError.h"
#include "fnatlas/base/VerboseLog.h"
#include "fnatlas/records/Records.h"
#include "fnatlas/records/Rewrite.h"
#include "qv_libtooling/SourceLocation.h"

namespace fnatlas {
namespace {

bool isError(clang::DiagnosticsEngine::Level level) {
  return level == clang::DiagnosticsEngine::Error || level == clang::DiagnosticsEngine::Fatal;
}

// A diagnostic without a location counts as outside user files, so HandleDiagnostic prints it only
// when it is an error.
bool isInUserFile(const clang::Diagnostic& info) {
  const clang::SourceLocation location = info.getLocation();
  if (location.isInvalid()) {
    return false;
  }
  return !clang::SrcMgr::isSystem(info.getSourceManager().getFileCharacteristic(location));
}

// The command name written at the location of an "unknown command tag name" warning.
std::optional<std::string> commandNameAt(const clang::Diagnostic& info) {
  // The location is first mapped to a file location, because one inside a macro expansion has no
  // text of its own to read. For the text "@qvFoo bar" the marker is skipped and the scan stops at
  // the blank, giving "qvFoo".
  const clang::SourceManager& sourceManager = info.getSourceManager();
  bool invalid = false;
  const char* text = sourceManager.getCharacterData(sourceManager.getFileLoc(info.getLocation()), &invalid);
  if (invalid || text == nullptr) {
    return std::nullopt;
  }
  if (*text == '@' || *text == '\\') {
    ++text;
  }
  const char* end = text;
  while (*end != '\0' && !std::isspace(static_cast<unsigned char>(*end))) {
    ++end;
  }
  return std::string(text, end);
}

// The correction warning carries its names as string arguments, so each string argument becomes a
// candidate; for the unknown-command warning the name is read from the source text. Other
// diagnostics give an empty list, which makes reportUnknownTag do nothing.
std::vector<std::string> candidateTagNames(const clang::Diagnostic& info) {
  std::vector<std::string> names;
  if (info.getID() == clang::diag::warn_correct_comment_command_name) {
    for (unsigned i = 0; i < info.getNumArgs(); ++i) {
      if (info.getArgKind(i) == clang::DiagnosticsEngine::ak_std_string) {
        names.push_back(info.getArgStdStr(i));
      } else if (info.getArgKind(i) == clang::DiagnosticsEngine::ak_c_string) {
        names.emplace_back(info.getArgCStr(i));
      }
    }
  } else if (info.getID() == clang::diag::warn_unknown_comment_command_name) {
    if (std::optional<std::string> name = commandNameAt(info)) {
      names.push_back(std::move(*name));
    }
  }
  return names;
}

// The last test accepts a misspelling: the name itself is not in the table, but the suggestion for
// it is.
bool isKnownOrRetired(const std::string& name) {
  return findDoxygenTag(name) != nullptr || retiredDoxygenTag(name).has_value() ||
         findDoxygenTag(suggestDoxygenTag(name)) != nullptr;
}

}  // namespace

FixItConsumer::FixItConsumer(clang::DiagnosticOptions* options, bool countErrors, Records& records,
                             std::int32_t fixLevel, bool printWhenRead)
    : clang::TextDiagnosticPrinter(stream, options),
      countErrors_(countErrors),
      records_(records),
      fixLevel_(fixLevel),
      printWhenRead_(printWhenRead) {}

std::string FixItConsumer::messageText() {
  // The LLVM stream buffers its output, so without the flush the string could lack the latest
  // text.
  stream.flush();
  return text.str();
}

void FixItConsumer::HandleDiagnostic(clang::DiagnosticsEngine::Level level, const clang::Diagnostic& info) {
  // Set only while printKept replays. Without this shortcut a replayed diagnostic would be
  // filtered and have its fix-its recorded again, and show would append it to kept_ while
  // printKept is looping over that vector.
  if (printingKept_) {
    clang::TextDiagnosticPrinter::HandleDiagnostic(level, info);
    return;
  }
  llvm::SmallString<256> formatted;
  info.FormatDiagnostic(formatted);
  const std::string message(formatted.str());

  if (!info.hasSourceManager()) {
    std::clog << message << '\n';
    return;
  }
  if (!isInUserFile(info)) {
    if (isError(level)) {
      printDiagnostic(level, info);
    }
    return;
  }
  // A warning is checked for tag names whether or not it has fix-its, but only one with fix-its
  // goes on to be recorded and printed.
  if (level == clang::DiagnosticsEngine::Warning) {
    reportUnknownTag(info, message);
    if (info.getNumFixItHints() == 0) {
      return;
    }
  }
  if (info.getNumFixItHints() == 0) {
    if (isError(level)) {
      printDiagnostic(level, info);
    }
    return;
  }
  if (fixLevel_ != 0) {
    recordFixIts(info);
  }
  printDiagnostic(level, info);
}

void FixItConsumer::reportUnknownTag(const clang::Diagnostic& info, const std::string& message) {
  for (const std::string& name : candidateTagNames(info)) {
    if (name.empty() || !isKnownOrRetired(name)) {
      continue;
    }
    std::string text = message;
    // For a retired tag the name and its table text follow Clang's message, as in "message: name:
    // text".
    if (const std::optional<std::string_view> retired = retiredDoxygenTag(name)) {
      text += ": " + name + ": " + std::string(*retired);
    }
    // The presumed location honours #line directives. If it is invalid, the error is reported
    // without a location.
    const clang::PresumedLoc presumed = info.getSourceManager().getPresumedLoc(info.getLocation());
    std::optional<qv_libtooling::SourceLocation> location;
    if (presumed.isValid()) {
      location = qv_libtooling::SourceLocation(qv_libtooling::SourceLocation::fixFilename(presumed.getFilename()),
                                               presumed.getLine());
    }
    reportError(UNRECOGNIZED_TAG, name, text, location);
  }
}

void FixItConsumer::recordFixIts(const clang::Diagnostic& info) {
  const clang::SourceManager& sourceManager = info.getSourceManager();
  for (const clang::FixItHint& hint : info.getFixItHints()) {
    announceFixedFile(hint, sourceManager);
    Rewrite rewrite(hint, sourceManager);
    if (rewrite.isValid()) {
      records_.rewrites.insert(std::move(rewrite));
    }
  }
}

// The file is the one the rewriter edits, also for a plain insertion, which gives no valid rewrite record.
void FixItConsumer::announceFixedFile(const clang::FixItHint& hint, const clang::SourceManager& sourceManager) {
  const clang::SourceLocation at = hint.RemoveRange.getBegin();
  if (at.isInvalid() || !at.isFileID()) {
    return;
  }
  const clang::OptionalFileEntryRef file = sourceManager.getFileEntryRefForID(sourceManager.getFileID(at));
  const std::string name = file ? file->getName().str() : std::string();
  // The insertion comes first in the condition, so the name is remembered at each fix level, while
  // the line is printed only at level 2. Two hints in one file give one line.
  if (fixedFiles_.insert(name).second && fixLevel_ == 2) {
    std::cout << "Fixing: " << name << '\n';
  }
}

// With countErrors_ false the count is put back after printing, and anything below an error is
// shown only if an error had already been counted.
void FixItConsumer::printDiagnostic(clang::DiagnosticsEngine::Level level, const clang::Diagnostic& info) {
  const unsigned errorsBefore = NumErrors;
  if (isError(level)) {
    show(level, info);
  } else if (countErrors_ || errorsBefore != 0) {
    // A warning is shown as a remark, a level the base consumer does not count, so NumWarnings
    // stays as it was.
    show(level == clang::DiagnosticsEngine::Warning ? clang::DiagnosticsEngine::Remark : level, info);
  }
  if (!countErrors_) {
    NumErrors = errorsBefore;
  }
}

void FixItConsumer::show(clang::DiagnosticsEngine::Level level, const clang::Diagnostic& info) {
  // Once the source file has ended with diagnostics kept, later ones are kept too, or they would
  // be printed ahead of the earlier ones.
  if (!printWhenRead_ || !(inSourceFile_ || endPending_) || !info.hasSourceManager()) {
    clang::TextDiagnosticPrinter::HandleDiagnostic(level, info);
    return;
  }
  // Counted now, as the printer counts, so the run's error count and the -ignore_error rule are unchanged.
  clang::DiagnosticConsumer::HandleDiagnostic(level, info);  // NOLINT(bugprone-parent-virtual-call): count, not print
  // The engine is Clang's own and not const; a diagnostic only lends it out as const.
  engine_ = const_cast<clang::DiagnosticsEngine*>(info.getDiags());
  // The stored diagnostic is a copy, needed because the one passed in is valid only during this
  // call.
  kept_.emplace_back(level, info);
}

void FixItConsumer::BeginSourceFile(const clang::LangOptions& languageOptions,
                                    const clang::Preprocessor* preprocessor) {
  // Must come before the base call: the kept diagnostics belong to the previous file and need the
  // printer state that was set up for it.
  closeKept();
  clang::TextDiagnosticPrinter::BeginSourceFile(languageOptions, preprocessor);
  inSourceFile_ = true;
}

void FixItConsumer::EndSourceFile() {
  inSourceFile_ = false;
  if (kept_.empty()) {
    clang::TextDiagnosticPrinter::EndSourceFile();
  } else {
    endPending_ = true;
  }
}

void FixItConsumer::finish() {
  closeKept();
  clang::TextDiagnosticPrinter::finish();
}

// Prints what was kept when the text will be read, then ends the printer's source file.
void FixItConsumer::closeKept() {
  if (!endPending_) {
    return;
  }
  if (NumErrors != 0 || verboseLogEnabled()) {
    printKept();
  }
  kept_.clear();
  endPending_ = false;
  clang::TextDiagnosticPrinter::EndSourceFile();
}

// The engine hands each kept diagnostic back to its client, this consumer, which prints it as it would have then;
// the counts stay those of the first time.
void FixItConsumer::printKept() {
  const unsigned errors = NumErrors;
  const unsigned warnings = NumWarnings;
  clang::DiagnosticConsumer* client = engine_->getClient();
  const bool ownsClient = engine_->ownsClient();
  // setClient would destroy a client the engine owns, so ownership is taken out first. After the
  // original client is set again the engine owns it once more, and the release below prevents a
  // second deletion.
  std::unique_ptr<clang::DiagnosticConsumer> owned = ownsClient ? engine_->takeClient() : nullptr;
  engine_->setClient(this, false);
  printingKept_ = true;
  for (const clang::StoredDiagnostic& diagnostic : kept_) {
    engine_->Report(diagnostic);
  }
  printingKept_ = false;
  engine_->setClient(client, ownsClient);
  static_cast<void>(owned.release());
  NumErrors = errors;
  NumWarnings = warnings;
}

}  // namespace fnatlas
