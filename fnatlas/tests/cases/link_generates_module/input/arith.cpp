class kqArray;

namespace demo {

/// Adds two arrays element by element.
/// @qvBuiltinFunction plus
/// @qvNargin 2
/// @qvNargout 1
void plus(int nlhs, kqArray* plhs[], int nrhs, const kqArray* prhs[]) {}

/// Doubles a value: the default implementation.
/// @qvBuiltinFunction twice
void twiceDefault(int nlhs, kqArray* plhs[], int nrhs, const kqArray* prhs[]) {}

/// Doubles a double.
/// @qvBuiltinFunction twice
double twice(double x) noexcept { return 2 * x; }

/// Scales an array inside the demo namespace.
/// @qvBuiltinFunction demo.tools.scale
void scale(int nlhs, kqArray* plhs[], int nrhs, const kqArray* prhs[]) {}

}  // namespace demo
