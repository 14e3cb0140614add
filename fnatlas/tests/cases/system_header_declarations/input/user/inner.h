/// A builtin of a header on a user path, read as a system header since a system header reads it (in std).
/// @qvBuiltinFunction innerScale
/// @qvNargin 1
/// @qvNargout 1
inline void innerScale(int nlhs, kqArray* plhs[], int nrhs, const kqArray* prhs[]) {}
