class kqArray;

/// Adds, but is invisible outside this file.
/// @qvBuiltinFunction plus
static void plus(int nlhs, kqArray* plhs[], int nrhs, const kqArray* prhs[]) {}
