#pragma once

/// Marks a class or function as part of libpkgtools' exported interface; everything else stays inside the library.
#define PKGTOOLS_EXPORT __attribute__((visibility("default")))
