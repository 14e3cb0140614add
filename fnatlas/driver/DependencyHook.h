#pragma once

namespace clang {
class Preprocessor;
}

namespace fnatlas {

struct Options;

/// Chains the make dependency-file writer in front of the preprocessor's callbacks; the preprocessor owns it.
/// The source is -name-in-compile-commands, else the source file; target and file come from -MT and -MF.
void installDependencyHook(clang::Preprocessor& preprocessor, const Options& options);

}  // namespace fnatlas
