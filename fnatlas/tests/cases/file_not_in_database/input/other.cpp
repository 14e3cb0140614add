// Defines a single global int, zero-initialized, with no documentation tags.
int b;
