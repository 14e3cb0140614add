#pragma once

#include <set>
#include <string>
#include <tuple>

#include <clang/Rewrite/Frontend/FixItRewriter.h>

namespace fnatlas::detail {

/// The diagnostic client that was in place before the rewriter; a base of its own so it is read before the
/// rewriter's constructor replaces it.
struct PreviousDiagnosticClient {
  explicit PreviousDiagnosticClient(clang::DiagnosticsEngine& diagnostics) : client(diagnostics.getClient()) {}
  clang::DiagnosticConsumer* client;
};

/// A clang::FixItRewriter that applies each distinct fix-it once. Clang can report one diagnostic with the
/// same fix-it again (a comment read once more for a template instantiation), and applying an edit twice
/// doubles the inserted text.
class DistinctFixItRewriter : private PreviousDiagnosticClient, public clang::FixItRewriter {
 public:
  DistinctFixItRewriter(clang::DiagnosticsEngine& diagnostics, clang::SourceManager& sourceManager,
                        const clang::LangOptions& languageOptions, clang::FixItOptions* fixItOptions);

  void HandleDiagnostic(clang::DiagnosticsEngine::Level level, const clang::Diagnostic& info) override;

 private:
  /// A fix-it by its file positions (raw location encodings, so a header read twice counts as two files) and
  /// its text.
  using HintKey = std::tuple<unsigned, unsigned, bool, unsigned, unsigned, bool, std::string>;

  std::set<HintKey> appliedHints_;
};

}  // namespace fnatlas::detail
