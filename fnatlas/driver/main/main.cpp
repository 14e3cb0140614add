#include "fnatlas/driver/RunDriver.h"

int main(int argc, char* argv[]) { return fnatlas::runMain(argc, argv); }
