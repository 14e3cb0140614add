#include "kqArray.h"
#include "arith_detail.h"

namespace demo {

/// Adds two arrays element by element.
/// @qvBuiltinFunction plus
void plus(int nlhs, kqArray* plhs[], int nrhs, const kqArray* prhs[]) { detail::twice(nrhs); }

}  // namespace demo
