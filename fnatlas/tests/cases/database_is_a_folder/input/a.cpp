// Contains just one global int, with neither includes nor tags.
int a;
