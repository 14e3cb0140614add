#pragma once

#include <memory>
#include <string>
#include <vector>

#include <clang/Tooling/Tooling.h>

#include "fnatlas/base/Options.h"

namespace fnatlas {

/// The frontend-action factory of -E: prints the preprocessed source with comments and line markers.
std::unique_ptr<clang::tooling::FrontendActionFactory> makePreprocessActionFactory(const Options& options);

/// The arguments of -E: error limit off, undefine guards and preamble on standard output, registration
/// macros kept unexpanded, no output file, "-c" turned into "-E".
std::vector<std::string> adjustPreprocessArguments(const std::vector<std::string>& arguments);

/// Writes "#if defined(NAME) / #undef NAME / #endif" for the macro a "-D" text defines; nothing for no name.
void printMacroUndefGuard(const std::string& definition);

}  // namespace fnatlas
