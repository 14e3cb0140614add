// Defines one function returning 42 and includes nothing, so it depends on no other file.
int answer() { return 42; }
