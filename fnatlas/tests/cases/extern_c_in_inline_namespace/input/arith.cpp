class kqArray;

namespace outer {
inline namespace v1 {
namespace inner {
extern "C" {

/// A C-linkage builtin inside an inline namespace, named without it.
/// @qvBuiltinFunction cfn_inline
void cfn_inline(int nlhs, kqArray* plhs[], int nrhs, const kqArray* prhs[]) {}

}  // extern "C"
}  // namespace inner
}  // namespace v1
}  // namespace outer
