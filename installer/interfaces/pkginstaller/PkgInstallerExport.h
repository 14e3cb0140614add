#pragma once

/// Marks a class as part of libpkginstaller's exported interface; everything else stays inside the library.
#define PKGINSTALLER_EXPORT __attribute__((visibility("default")))
