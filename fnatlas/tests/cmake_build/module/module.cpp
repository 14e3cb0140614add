#include "kqArray.h"

namespace demo {

/// Prepares the module once per QVZ instance.
/// @qvModuleInitialize PerQVZ
void initializeDemo() {}

/// Frees what initializeDemo prepared.
/// @qvModuleTerminate
void terminateDemo() {}

}  // namespace demo
