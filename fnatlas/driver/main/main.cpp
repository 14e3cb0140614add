#include <csignal>

#include "fnatlas/driver/RunDriver.h"

int main(int argc, char* argv[]) {
  // Past a file-size limit (ulimit -f) a write then fails with EFBIG, which the safe writer reports and cleans up
  // after, instead of the signal ending the process with temporary files left beside the targets.
  std::signal(SIGXFSZ, SIG_IGN);
  return fnatlas::runMain(argc, argv);
}
