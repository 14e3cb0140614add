#pragma once

#include <string>
#include <vector>

#include <clang/Tooling/ArgumentsAdjusters.h>

#include "fnatlas/base/Options.h"

namespace fnatlas {

/// Turns the database command of a source into fnatlas's parse-only run: every comment kept and parsed,
/// every known tag a block command (the command must already declare each one), unknown commands warned.
/// A source substitute (non-empty) takes the place of the command's own source after "-c".
std::vector<std::string> adjustClangArguments(std::vector<std::string> arguments, const std::string& substituteSource,
                                              const Options& options, const std::string& fileName);

/// The adjuster of the options' mode: error limit off for scans, the preprocess-only changes for -E.
clang::tooling::ArgumentsAdjuster makeModeArgumentsAdjuster(const Options& options);

/// A copy of the arguments with "-ferror-limit=0" appended.
std::vector<std::string> addErrorLimitArgument(const std::vector<std::string>& arguments);

}  // namespace fnatlas
