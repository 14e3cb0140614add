class kqArray;

/// Adds arrays.
/// @qvBuiltinFunction plus
/// @qvToolboxLocation toolbox/arith
void plus(int nlhs, kqArray* plhs[], int nrhs, const kqArray* prhs[]) {}

/// Adds arrays too, filed elsewhere.
/// @qvBuiltinFunction plus
/// @qvToolboxLocation toolbox/other
void add(int nlhs, kqArray* plhs[], int nrhs, const kqArray* prhs[]) {}
