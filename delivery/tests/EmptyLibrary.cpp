// Nothing: a library that only carries the link settings of a fixture.
int emptyLibraryMarker = 0;
