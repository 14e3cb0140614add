class kqArray;

/// Adds within a package.
/// @qvBuiltinFunction demo.plus
/// @qvDominantClass double
void plus(int nlhs, kqArray* plhs[], int nrhs, const kqArray* prhs[]) {}
