#pragma once

#include <cstdint>
#include <set>
#include <sstream>
#include <string>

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
  FixItConsumer(clang::DiagnosticOptions* options, bool countErrors, Records& records, std::int32_t fixLevel);

  void HandleDiagnostic(clang::DiagnosticsEngine::Level level, const clang::Diagnostic& info) override;

  /// Prints one diagnostic with the counting rules of -ignore_error.
  void printDiagnostic(clang::DiagnosticsEngine::Level level, const clang::Diagnostic& info);

  /// Everything printed so far.
  std::string messageText();

 private:
  void reportUnknownTag(const clang::Diagnostic& info, const std::string& message);
  void recordFixIts(const clang::Diagnostic& info);
  void announceFixedFile(const clang::FixItHint& hint, const clang::SourceManager& sourceManager);

  bool countErrors_;
  /// Files already announced, by name: a header included twice has two file ids but is one file.
  std::set<std::string> fixedFiles_;
  Records& records_;
  std::int32_t fixLevel_;
};

}  // namespace fnatlas
