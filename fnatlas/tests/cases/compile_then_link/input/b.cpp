// Defines one global int under another name than a.cpp does, without tags.
int b;
