class kqArray;

namespace demo {

/// Adds two arrays when the feature is switched on.
/// @qvBuiltinFunction plus
/// @qvFeatureControl demo.fastplus
void plus(int nlhs, kqArray* plhs[], int nrhs, const kqArray* prhs[]) {}

/// Scales an array inside the demo namespace when the feature is switched on.
/// @qvBuiltinFunction demo.tools.scale
/// @qvFeatureControl demo.scaling
void scale(int nlhs, kqArray* plhs[], int nrhs, const kqArray* prhs[]) {}

}  // namespace demo
