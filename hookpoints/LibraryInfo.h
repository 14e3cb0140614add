#pragma once

/// Version text of libhookpoints.
extern "C" const char* const libhookpoints_version;

/// Build date of libhookpoints, as the compiler's __DATE__ gives it ("Mmm dd yyyy").
extern "C" const char* const libhookpoints_build_date;
