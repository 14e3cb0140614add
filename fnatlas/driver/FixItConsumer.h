#pragma once

#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <clang/Frontend/TextDiagnosticPrinter.h>
#include <llvm/Support/raw_os_ostream.h>

namespace fnatlas {

struct Records;

namespace detail {
/// The consumer's message text; a base of its own so it is built before the printer that writes into it.
struct DiagnosticMessageStream {
  std::ostringstream text;
  llvm::raw_os_ostream stream{text};
};
}  // namespace detail

/// Receives every Clang diagnostic of a scan: prints what the run reports, turns unknown-command warnings
/// about misspelt or retired tags into UNRECOGNIZED_TAG, and records fix-its as rewrites when -fix asks.
class FixItConsumer : private detail::DiagnosticMessageStream, public clang::TextDiagnosticPrinter {
 public:
  /// countErrors false (-ignore_error) prints errors without counting them and keeps quiet otherwise.
  /// printWhenRead: the run has one translation unit, and its text is read only when an error was counted or the
  /// verbose log is on. The diagnostics of the source file (and those that come after its end, such as the
  /// dependency file's) are then kept and printed in their order when Clang finishes, if the text will be read:
  /// printing one with fix-its costs Clang far more than the diagnostic itself.
  FixItConsumer(clang::DiagnosticOptions* options, bool countErrors, Records& records, std::int32_t fixLevel,
                bool printWhenRead);

  void HandleDiagnostic(clang::DiagnosticsEngine::Level level, const clang::Diagnostic& info) override;
  void BeginSourceFile(const clang::LangOptions& languageOptions, const clang::Preprocessor* preprocessor) override;
  void EndSourceFile() override;
  void finish() override;

  /// Prints one diagnostic with the counting rules of -ignore_error.
  void printDiagnostic(clang::DiagnosticsEngine::Level level, const clang::Diagnostic& info);

  /// Everything printed so far.
  std::string messageText();

 private:
  void show(clang::DiagnosticsEngine::Level level, const clang::Diagnostic& info);
  void closeKept();
  void printKept();
  void reportUnknownTag(const clang::Diagnostic& info, const std::string& message);
  void recordFixIts(const clang::Diagnostic& info);
  void announceFixedFile(const clang::FixItHint& hint, const clang::SourceManager& sourceManager);

  bool countErrors_;
  /// Files already announced, by name: a header included twice has two file ids but is one file.
  std::set<std::string> fixedFiles_;
  Records& records_;
  std::int32_t fixLevel_;
  bool printWhenRead_;
  /// The diagnostics of the source file not printed yet, at the level they are shown at.
  std::vector<clang::StoredDiagnostic> kept_;
  clang::DiagnosticsEngine* engine_ = nullptr;
  bool inSourceFile_ = false;
  /// The source file has ended with diagnostics kept: the printer's end waits until they are printed.
  bool endPending_ = false;
  bool printingKept_ = false;
};

}  // namespace fnatlas
