#pragma once

#include "hookpoints/hookpoints_export.h"

/// Version text of libhookpoints.
extern "C" HOOKPOINTS_EXPORT const char* const libhookpoints_version;

/// Build date of libhookpoints, as the compiler's __DATE__ gives it ("Mmm dd yyyy").
extern "C" HOOKPOINTS_EXPORT const char* const libhookpoints_build_date;
