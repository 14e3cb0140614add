/// Doubles a value element by element.
/// @qvBuiltinFunction twice
/// @qvIsElementWise true
double twice(double x) { return 2 * x; }
