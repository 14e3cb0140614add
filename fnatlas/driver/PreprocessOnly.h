#pragma once

#include <memory>
#include <string>
#include <vector>

#include <clang/Tooling/Tooling.h>

#include "fnatlas/base/Options.h"

namespace fnatlas {

/// The frontend-action factory of -E: prints the source with its directives run (includes inlined, conditions
/// decided, macro definitions kept), its macro uses unexpanded, with comments and line markers.
std::unique_ptr<clang::tooling::FrontendActionFactory> makePreprocessActionFactory(const Options& options);

/// The arguments of -E: error limit off, the preamble on standard output, no output file, "-c" turned into "-E".
/// The command's own -D macros stay as they are: the scan of the output runs with the same command.
std::vector<std::string> adjustPreprocessArguments(const std::vector<std::string>& arguments);

}  // namespace fnatlas
