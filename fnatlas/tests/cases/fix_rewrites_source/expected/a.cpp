/// Adds two values.
/// @return the sum
int plus(int a, int b);
