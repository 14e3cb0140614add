/*
 * Declares a library loader taking a path, and a macro that exports symbols.
 */
#pragma once

#include <string>

#define DLL_IMPORT_SYM __attribute__((visibility("default")))

void utLoadLibraryWithDiagnosticMsg(const std::string& path);
