class kqArray;

namespace demo {

/// Adds two arrays element by element.
/// @qvBuiltinFunction plus
/// @qvNargin 2
/// @qvNargout 1
/// @qvToolboxLocation toolbox/demo/arith
/// @qvDocumented true
void plus(int nlhs, kqArray* plhs[], int nrhs, const kqArray* prhs[]) noexcept {}

/// Negates an array of one of two classes.
/// @qvBuiltinFunction uminus
/// @qvDominantClass double
/// @qvDominantClass single
/// @qvDoesNotCallKORVEN false
/// @qvDocumented false
void uminus(int nlhs, kqArray* plhs[], int nrhs, const kqArray* prhs[]) {}

}  // namespace demo
