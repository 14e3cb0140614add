/// Prepares the module.
/// @qvModuleInitialize
void initializeDemo() {}

/// Prepares it again.
/// @qvModuleInitialize
void initializeAgain() {}
