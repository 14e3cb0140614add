#pragma once

#include <cstdint>
#include <memory>

#include "fnatlas/base/Options.h"
#include "fnatlas/base/OutputStreams.h"
#include "fnatlas/driver/AstDisposal.h"
#include "fnatlas/records/Records.h"

namespace fnatlas {

/// The outcome of one run: what was found or merged, the open outputs and the exit code.
struct RunResult {
  Records records;
  OutputStreams streams;
  std::int32_t exitCode = 0;
};

/// One fnatlas process: parses the command line, runs, closes the outputs and returns the exit status.
int runMain(int argc, const char* const argv[]);

/// Parses the command line and runs the tool on it.
std::unique_ptr<RunResult> parseAndRun(int argc, const char* const argv[], AstDisposal disposal = AstDisposal::Free);

/// One run in compile, link or preprocess-only mode; the outputs stay open in the result.
std::unique_ptr<RunResult> runTool(const Options& options, AstDisposal disposal = AstDisposal::Free);

}  // namespace fnatlas
