/*
 * Writes the fixed text around a make fragment's file lists, which must be set between head and
 * tail because the tail expands them immediately.
 */
#include "fnatlas/base/MakeFragment.h"

#include <ostream>

namespace fnatlas {

void writeMakeFragmentHead(std::ostream& out) {
  // The folder is taken first, since the next assignment removes the fragment's own name from
  // MAKEFILE_LIST.
  out << "\n"
         "fnatlas_generated_source_dir := $(dir $(lastword $(MAKEFILE_LIST)))\n"
         "MAKEFILE_LIST := $(filter-out $(lastword $(MAKEFILE_LIST)), $(MAKEFILE_LIST))\n"
         "\n";
}

void writeMakeFragmentTail(std::ostream& out) {
  // The define's two blank lines expand to one newline, which gives each listed file its own echo
  // command.
  out << "\n"
         "FNATLAS_GENERATED_HDR := $(addprefix $(fnatlas_generated_source_dir),$(FNATLAS_GENERATED_HDR))\n"
         "FNATLAS_GENERATED_SRC := $(addprefix $(fnatlas_generated_source_dir),$(FNATLAS_GENERATED_SRC))\n"
         "\n"
         "define print_fnatlas_generated_src_newline\n"
         "\n"
         "\n"
         "endef\n"
         "\n"
         ".PHONY : print_fnatlas_generated_src\n"
         "\n"
         "#Helper target for VERBOSE builds\n"
         "print_fnatlas_generated_src:\n"
         "\t@echo 'fnatlas generated sources:'\n"
         "\t$(foreach f,$(sort $(FNATLAS_GENERATED_SRC) $(FNATLAS_GENERATED_HDR))\\\n"
         "\t,@echo '$(f)'$(print_fnatlas_generated_src_newline))\n";
}

}  // namespace fnatlas
