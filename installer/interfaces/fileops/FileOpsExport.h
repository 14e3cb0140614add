#pragma once

/// Marks a class as part of libfileopsapi's exported interface; everything else stays inside the library.
#define FILEOPS_EXPORT __attribute__((visibility("default")))
