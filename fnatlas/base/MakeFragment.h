#pragma once

#include <iosfwd>

namespace fnatlas {

/// Writes the first lines of generated_source.mk: the fragment names its own folder and leaves MAKEFILE_LIST.
void writeMakeFragmentHead(std::ostream& out);

/// Writes the last lines of generated_source.mk: the generated files get the folder prefix, and the phony
/// target print_fnatlas_generated_src lists them.
void writeMakeFragmentTail(std::ostream& out);

}  // namespace fnatlas
