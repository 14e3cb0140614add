// A minimal source: one global int, no includes and no tags.
int a;
