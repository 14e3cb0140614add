/*
 * Defines two C-linkage texts; the date is when this source was compiled.
 */
#include "hookpoints/LibraryInfo.h"

extern "C" const char* const libhookpoints_version = "1.0.0";
extern "C" const char* const libhookpoints_build_date = __DATE__;
