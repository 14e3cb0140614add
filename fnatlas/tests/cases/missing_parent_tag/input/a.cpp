/// Counts, but is no builtin.
/// @qvNargin 2
void count() {}
