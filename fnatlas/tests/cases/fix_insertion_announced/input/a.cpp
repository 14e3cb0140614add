// Clang inserts the missing semicolon: a plain insertion.
int f(int a) { return a }
