#include "fnatlas/driver/detail/DistinctFixItRewriter.h"

#include <algorithm>
#include <vector>

namespace fnatlas::detail {

DistinctFixItRewriter::DistinctFixItRewriter(clang::DiagnosticsEngine& diagnostics, clang::SourceManager& sourceManager,
                                             const clang::LangOptions& languageOptions,
                                             clang::FixItOptions* fixItOptions)
    : PreviousDiagnosticClient(diagnostics),
      clang::FixItRewriter(diagnostics, sourceManager, languageOptions, fixItOptions) {}

void DistinctFixItRewriter::HandleDiagnostic(clang::DiagnosticsEngine::Level level, const clang::Diagnostic& info) {
  std::vector<HintKey> keys;
  for (const clang::FixItHint& hint : info.getFixItHints()) {
    keys.emplace_back(hint.RemoveRange.getBegin().getRawEncoding(), hint.RemoveRange.getEnd().getRawEncoding(),
                      hint.RemoveRange.isTokenRange(), hint.InsertFromRange.getBegin().getRawEncoding(),
                      hint.InsertFromRange.getEnd().getRawEncoding(), hint.BeforePreviousInsertions, hint.CodeToInsert);
  }
  const bool alreadyApplied =
      level > clang::DiagnosticsEngine::Note && !keys.empty() &&
      std::ranges::all_of(keys, [&](const HintKey& key) { return appliedHints_.contains(key); });
  if (!alreadyApplied) {
    // The rewriter applies no fix-it of a note.
    if (level > clang::DiagnosticsEngine::Note) {
      appliedHints_.insert(keys.begin(), keys.end());
    }
    clang::FixItRewriter::HandleDiagnostic(level, info);
    return;
  }
  // Counted and shown as the rewriter would, but not edited again: the rewriter's own handler is skipped on purpose.
  clang::DiagnosticConsumer::HandleDiagnostic(level, info);  // NOLINT(bugprone-parent-virtual-call)
  client->HandleDiagnostic(level, info);
}

}  // namespace fnatlas::detail
