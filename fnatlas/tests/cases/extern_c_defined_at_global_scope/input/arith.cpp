class kqArray;

namespace a::b {
extern "C" void cfn_global(int nlhs, kqArray* plhs[], int nrhs, const kqArray* prhs[]);
}  // namespace a::b

/// A C-linkage builtin declared inside namespaces and defined at global scope: one function.
/// @qvBuiltinFunction cfn_global
extern "C" void cfn_global(int nlhs, kqArray* plhs[], int nrhs, const kqArray* prhs[]) {}
