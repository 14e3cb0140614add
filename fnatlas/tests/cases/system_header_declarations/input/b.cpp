#include <product.h>

namespace demo {

/// Adds two arrays element by element.
/// @qvBuiltinFunction plus
/// @qvNargin 2
/// @qvNargout 1
void plus(int nlhs, kqArray* plhs[], int nrhs, const kqArray* prhs[]) {}

}  // namespace demo
