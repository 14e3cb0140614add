class kqArray;

/// Adds two arrays.
/// @qvBuiltinFunction plus
void plus(int nlhs, kqArray* plhs[], int nrhs, const kqArray* prhs[]) {}
