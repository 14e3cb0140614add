// Defines a single untagged global int, which starts at zero.
int a;
