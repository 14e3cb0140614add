namespace demo {

/// Prepares the module's tables.
/// @qvModuleInitialize
void initializeDemo() {}

/// Frees what initializeDemo prepared.
/// @qvModuleTerminate
void terminateDemo() {}

}  // namespace demo
