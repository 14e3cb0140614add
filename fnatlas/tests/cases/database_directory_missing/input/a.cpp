// Defines one global int and needs no header to compile.
int a;
