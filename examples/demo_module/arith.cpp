#include "kqArray.h"

namespace demo {

/// Adds two arrays element by element.
/// @qvBuiltinFunction plus
/// @qvNargin 2
/// @qvNargout 1
void plus(int nlhs, kqArray* plhs[], int nrhs, const kqArray* prhs[]) {}

/// Negates an array.
/// @qvBuiltinFunction uminus
/// @qvNargin 1
/// @qvNargout 1
void uminus(int nlhs, kqArray* plhs[], int nrhs, const kqArray* prhs[]) {}

}  // namespace demo
