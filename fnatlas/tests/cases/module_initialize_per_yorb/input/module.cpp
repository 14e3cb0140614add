#define KORVEN_NAMESPACE_FUNCTION_REG(...)

namespace demo {

/// Prepares the module's tables; a registration macro in the module makes that once per YORB.
/// @qvModuleInitialize
void initializeDemo() {}

/// Frees what initializeDemo prepared.
/// @qvModuleTerminate
void terminateDemo() {}

}  // namespace demo

KORVEN_NAMESPACE_FUNCTION_REG("demo.tools.version", scope=Public)
