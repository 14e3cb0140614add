#include <malloc.h>

#include <csignal>

#include "fnatlas/driver/RunDriver.h"

namespace {

// Keep a mebibyte at the top of the heap when memory is given back: Clang's libraries free and allocate again between
// their set-up and a scan's phases, and every page returned to the kernel is a page fault when it is taken anew. Run
// from the pre-initialisation array, so that it is in place before the libraries' own initialisers allocate.
void keepHeapTopOnTrim() { mallopt(M_TOP_PAD, 1 << 20); }

[[gnu::used, gnu::section(".preinit_array")]] void (*const keepHeapTopOnTrimAtStart)() = keepHeapTopOnTrim;

}  // namespace

int main(int argc, char* argv[]) {
  // Past a file-size limit (ulimit -f) a write then fails with EFBIG, which the safe writer reports and cleans up
  // after, instead of the signal ending the process with temporary files left beside the targets.
  std::signal(SIGXFSZ, SIG_IGN);
  return fnatlas::runMain(argc, argv);
}
