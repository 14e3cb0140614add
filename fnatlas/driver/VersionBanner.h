#pragma once

namespace fnatlas {

/// Writes the -v banner to standard error: the Clang version, its installation folder, the folder of this
/// program (from /proc/self/exe, else argv[0]) and the built-in include search list.
void printVersionBanner(const char* const argv[]);

}  // namespace fnatlas
