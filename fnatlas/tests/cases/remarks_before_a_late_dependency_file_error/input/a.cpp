#include "b.h"

/// Builtin of the source.
/// @qvBuiltinFunction insource
/// @qvNargin 1
/// @qvNargout 1
void insource(int nlhs, kqArray* plhs[], int nrhs, const kqArray* prhs[]) {}
