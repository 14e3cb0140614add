#pragma once

#include <cstdint>
#include <string>

#include <clang/Tooling/CompilationDatabase.h>

#include "fnatlas/base/Options.h"
#include "fnatlas/driver/AstDisposal.h"
#include "fnatlas/records/Records.h"

namespace fnatlas {

/// What one Clang run over the run's source file found.
struct ScanResult {
  Records records;
  /// The diagnostics printed during the run, after the argument dump when the run failed.
  std::string messageText;
  /// 2 when the database has no command for the file, else ClangTool::run's result.
  std::int32_t status = 0;
};

/// Runs Clang once over the source file with its database command, in the options' mode
/// (scan or preprocess only), and returns the records, messages and status.
ScanResult scanSourceFile(const clang::tooling::CompilationDatabase& database, const Options& options,
                          const std::string& sourceFile, AstDisposal disposal = AstDisposal::Free);

}  // namespace fnatlas
