#include "reg.h"
namespace demo {
/// @qvBuiltinFunction viamacro
MAKE_FN(viamacro) {}

/// Set up once per QVZ instance.
/// @qvModuleInitialize PerQVZ
void initializeDemo() {}

int level = LEVEL;
}  // namespace demo

KORVEN_NAMESPACE_FUNCTION_REG("demo.tools.version", scope=Public)
KORVEN_NAMESPACE_WITH_DYNAMIC_CONTENT("demo.dynamic")
KORVEN_CLS_REG("demo.Thing", scope=Public)
