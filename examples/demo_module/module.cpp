#include "kqArray.h"

namespace demo {

/// Prepares the module's tables before its first builtin runs.
/// @qvModuleInitialize
void initializeDemo() {}

/// Frees what initializeDemo prepared.
/// @qvModuleTerminate
void terminateDemo() {}

}  // namespace demo
