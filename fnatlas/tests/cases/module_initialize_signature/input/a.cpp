/// Prepares the module.
/// @qvModuleInitialize
void initializeDemo(int level) {}
