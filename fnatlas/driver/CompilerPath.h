#pragma once

#include <string>

#include <clang/Tooling/ArgumentsAdjusters.h>

namespace fnatlas {

/// The compiler of a compile command as the compiler driver finds itself when the command runs in a shell: a name
/// without a slash is looked up in PATH, and an existing path is resolved through its symbolic links. The driver
/// derives its installation folder (and from it the GCC installation whose headers the scan sees) from this path.
/// A relative path with a slash, or a compiler that cannot be found, is kept as written.
std::string resolveCompilerPath(const std::string& compiler);

/// An arguments adjuster that puts the resolved compiler path in place of the command's first word.
clang::tooling::ArgumentsAdjuster makeCompilerPathAdjuster();

}  // namespace fnatlas
