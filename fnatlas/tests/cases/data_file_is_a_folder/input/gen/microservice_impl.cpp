// Holds text that is not C++ and that the expected copy repeats unchanged.
old source
