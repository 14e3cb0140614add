// Consists of one parameterless function that returns the identifier undeclared.
int f() { return undeclared; }
