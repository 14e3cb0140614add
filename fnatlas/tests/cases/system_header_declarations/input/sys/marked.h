// A system header whose line marker, without the system flag, makes the rest of it user code.
# 3 "marked.h"
/// A builtin of that user code, inside namespace std.
/// @qvBuiltinFunction markedScale
/// @qvNargin 1
/// @qvNargout 1
inline void markedScale(int nlhs, kqArray* plhs[], int nrhs, const kqArray* prhs[]) {}
