#pragma once

#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <clang/Basic/Diagnostic.h>
#include <clang/Edit/EditedSource.h>
#include <clang/Rewrite/Core/Rewriter.h>

namespace fnatlas::detail {

/// A source file with every fix-it of its translation unit applied.
struct FixedFile {
  std::string name;  ///< the name the file was read under
  std::string content;
};

/// Stands between the diagnostics engine and the client that was in place before: forwards every diagnostic and
/// collects the fix-its of warnings and errors as edits, each distinct fix-it once. Clang can report one
/// diagnostic with the same fix-it again (a comment read once more for a template instantiation), and applying an
/// edit twice doubles the inserted text. Writing the fixed files is the caller's business.
class DistinctFixItRewriter : public clang::DiagnosticConsumer {
 public:
  /// Takes the engine's client; the destructor hands it back.
  DistinctFixItRewriter(clang::DiagnosticsEngine& diagnostics, clang::SourceManager& sourceManager,
                        const clang::LangOptions& languageOptions);
  ~DistinctFixItRewriter() override;
  DistinctFixItRewriter(const DistinctFixItRewriter&) = delete;
  DistinctFixItRewriter& operator=(const DistinctFixItRewriter&) = delete;

  void HandleDiagnostic(clang::DiagnosticsEngine::Level level, const clang::Diagnostic& info) override;
  bool IncludeInDiagnosticCounts() const override;

  /// Every file the collected fix-its change, with the edits applied; none when an error's fix-it could not be
  /// applied, since fixing the rest would leave a source that still does not compile. Call once.
  std::vector<FixedFile> fixedFiles();

 private:
  /// A fix-it by its file positions (raw location encodings, so a header read twice counts as two files) and
  /// its text.
  using HintKey = std::tuple<unsigned, unsigned, bool, unsigned, unsigned, bool, std::string>;

  void collectEdits(clang::DiagnosticsEngine::Level level, const clang::Diagnostic& info);

  clang::DiagnosticsEngine& diagnostics_;
  clang::edit::EditedSource editor_;
  clang::Rewriter rewriter_;
  clang::DiagnosticConsumer* client_;
  std::unique_ptr<clang::DiagnosticConsumer> ownedClient_;
  std::set<HintKey> appliedHints_;
  unsigned failures_ = 0;
};

}  // namespace fnatlas::detail
