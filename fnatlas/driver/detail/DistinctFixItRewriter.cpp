/*
 * Turns the fix-it hints of the diagnostics passing through it into edits, and at the end into the
 * full text of the changed files. HandleDiagnostic feeds collectEdits, which gathers one
 * diagnostic's hints in a Commit and hands it to editor_; fixedFiles then replays editor_ through
 * RewriterReceiver into the buffers of rewriter_. The two ends share failures_: once it is above
 * zero, fixedFiles returns an empty list.
 */
#include "fnatlas/driver/detail/DistinctFixItRewriter.h"

#include <algorithm>

#include <clang/Basic/SourceManager.h>
#include <clang/Edit/Commit.h>
#include <clang/Edit/EditsReceiver.h>
#include <llvm/Support/raw_ostream.h>

namespace fnatlas::detail {
namespace {

// Applies the edited source's edits to the rewriter's buffers.
class RewriterReceiver : public clang::edit::EditsReceiver {
 public:
  explicit RewriterReceiver(clang::Rewriter& rewriter) : rewriter_(rewriter) {}

  void insert(clang::SourceLocation at, llvm::StringRef text) override { rewriter_.InsertText(at, text); }
  void replace(clang::CharSourceRange range, llvm::StringRef text) override {
    rewriter_.ReplaceText(range.getBegin(), rewriter_.getRangeSize(range), text);
  }

 private:
  clang::Rewriter& rewriter_;
};

}  // namespace

DistinctFixItRewriter::DistinctFixItRewriter(clang::DiagnosticsEngine& diagnostics, clang::SourceManager& sourceManager,
                                             const clang::LangOptions& languageOptions)
    : diagnostics_(diagnostics),
      editor_(sourceManager, languageOptions),
      rewriter_(sourceManager, languageOptions),
      client_(diagnostics.getClient()),
      ownedClient_(diagnostics.takeClient()) {
  // ownedClient_ is null when the engine did not own its client, and the destructor relies on
  // that; false keeps the engine from deleting this object.
  diagnostics.setClient(this, false);
}

DistinctFixItRewriter::~DistinctFixItRewriter() {
  // Ownership is noted and let go before setClient, as the engine and ownedClient_ would otherwise
  // both delete the client.
  const bool owned = ownedClient_ != nullptr;
  static_cast<void>(ownedClient_.release());
  diagnostics_.setClient(client_, owned);
}

bool DistinctFixItRewriter::IncludeInDiagnosticCounts() const {
  return client_ == nullptr || client_->IncludeInDiagnosticCounts();
}

void DistinctFixItRewriter::HandleDiagnostic(clang::DiagnosticsEngine::Level level, const clang::Diagnostic& info) {
  clang::DiagnosticConsumer::HandleDiagnostic(level, info);
  client_->HandleDiagnostic(level, info);
  // Notes carry no edits of their own.
  if (level > clang::DiagnosticsEngine::Note) {
    collectEdits(level, info);
  }
}

void DistinctFixItRewriter::collectEdits(clang::DiagnosticsEngine::Level level, const clang::Diagnostic& info) {
  std::vector<HintKey> keys;
  for (const clang::FixItHint& hint : info.getFixItHints()) {
    keys.emplace_back(hint.RemoveRange.getBegin().getRawEncoding(), hint.RemoveRange.getEnd().getRawEncoding(),
                      hint.RemoveRange.isTokenRange(), hint.InsertFromRange.getBegin().getRawEncoding(),
                      hint.InsertFromRange.getEnd().getRawEncoding(), hint.BeforePreviousInsertions, hint.CodeToInsert);
  }
  // The test for an empty list matters: all_of is true for no keys, and an error without hints
  // must still reach the failure count below.
  if (!keys.empty() && std::ranges::all_of(keys, [&](const HintKey& key) { return appliedHints_.contains(key); })) {
    return;
  }
  // Keys are recorded before the outcome is known, so a repeat of a fix-it that failed is not
  // counted again.
  appliedHints_.insert(keys.begin(), keys.end());

  clang::edit::Commit commit(editor_);
  for (const clang::FixItHint& hint : info.getFixItHints()) {
    if (hint.CodeToInsert.empty()) {
      if (hint.InsertFromRange.isValid()) {
        commit.insertFromRange(hint.RemoveRange.getBegin(), hint.InsertFromRange, /*afterToken=*/false,
                               hint.BeforePreviousInsertions);
      } else {
        commit.remove(hint.RemoveRange);
      }
    } else if (hint.RemoveRange.isTokenRange() || hint.RemoveRange.getBegin() != hint.RemoveRange.getEnd()) {
      // Reached also by a token range with equal ends, which still covers one token; a character
      // range with equal ends is empty and goes to the insertion below.
      commit.replace(hint.RemoveRange, hint.CodeToInsert);
    } else {
      commit.insert(hint.RemoveRange.getBegin(), hint.CodeToInsert, /*afterToken=*/false,
                    hint.BeforePreviousInsertions);
    }
  }
  if (keys.empty() || !commit.isCommitable()) {
    // An error left unfixed keeps every file from being rewritten.
    if (level >= clang::DiagnosticsEngine::Error) {
      ++failures_;
    }
    return;
  }
  // A refusal here counts whatever the level, a warning's too.
  if (!editor_.commit(commit)) {
    ++failures_;
  }
}

std::vector<FixedFile> DistinctFixItRewriter::fixedFiles() {
  std::vector<FixedFile> files;
  if (failures_ > 0) {
    return files;
  }
  RewriterReceiver receiver(rewriter_);
  editor_.applyRewrites(receiver);
  const clang::SourceManager& sourceManager = rewriter_.getSourceMgr();
  for (auto it = rewriter_.buffer_begin(); it != rewriter_.buffer_end(); ++it) {
    const clang::OptionalFileEntryRef file = sourceManager.getFileEntryRefForID(it->first);
    // A buffer with no file entry behind it, such as one held in memory, has no file name to
    // report.
    if (!file) {
      continue;
    }
    FixedFile fixed{file->getName().str(), {}};
    llvm::raw_string_ostream out(fixed.content);
    it->second.write(out);
    out.flush();
    files.push_back(std::move(fixed));
  }
  return files;
}

}  // namespace fnatlas::detail
