class kqArray;

/// Builtin of the header.
/// @qvBuiltinFunction inheader
/// @qvNargin 1
/// @qvNargout 1
void inheader(int nlhs, kqArray* plhs[], int nrhs, const kqArray* prhs[]) {}
