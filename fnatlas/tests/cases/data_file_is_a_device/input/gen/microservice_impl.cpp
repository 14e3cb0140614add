// Holds plain words rather than C++; the expected copy has the same text.
old source
