// Repeats the input copy word for word, so the run must leave it unchanged.
old source
