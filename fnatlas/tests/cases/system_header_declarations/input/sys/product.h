#pragma once

class kqArray;

/// A builtin of a header read as a system header: its comment counts only where Clang keeps such comments.
/// @qvBuiltinFunction scale
/// @qvNargin 1
/// @qvNargout 1
inline void scale(int nlhs, kqArray* plhs[], int nrhs, const kqArray* prhs[]) {}

namespace std {

/// A builtin inside namespace std of a system header.
/// @qvBuiltinFunction stdScale
/// @qvNargin 1
/// @qvNargout 1
inline void stdScale(int nlhs, kqArray* plhs[], int nrhs, const kqArray* prhs[]) {}

#include "inner.h"
#include "marked.h"

}  // namespace std
