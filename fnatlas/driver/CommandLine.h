#pragma once

#include "fnatlas/base/Options.h"

namespace fnatlas {

/// The options of a command line: a default Options filled by parseCommandLine.
Options parseOptions(int argc, const char* const argv[]);

/// Parses the command line into `options` and applies the rules that tie options together.
///
/// Does not return for -help (usage on standard output) and -v (banner on standard error), both exit status 0,
/// nor on a wrong command line (fatal error WRONG_PROG_COMMANDLINE) or an unreadable -clink file
/// (SYSTEM_IO_ERROR). Also sets the experimental flag and opens the verbose log given with -log.
void parseCommandLine(Options& options, int argc, const char* const argv[]);

}  // namespace fnatlas
