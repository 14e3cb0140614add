/// Adds two values.
/// @retrn the sum
int plus(int a, int b);
