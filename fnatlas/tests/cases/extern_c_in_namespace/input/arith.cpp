class kqArray;

namespace a::b {
extern "C" {

/// A C-linkage builtin declared inside namespaces.
/// @qvBuiltinFunction cfn_d
void cfn_d(int nlhs, kqArray* plhs[], int nrhs, const kqArray* prhs[]) {}

}  // extern "C"
}  // namespace a::b
