/// Adds two doubles.
/// @qvBuiltinFunction plus
/// @qvNargin 2
double plus(double a, double b) { return a + b; }
