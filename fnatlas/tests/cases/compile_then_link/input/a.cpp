// Defines one global int, zero at start, and carries no tags.
int a;
