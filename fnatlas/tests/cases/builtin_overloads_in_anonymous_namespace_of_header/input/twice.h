#pragma once

class kqArray;

namespace demo {
namespace {

/// Doubles an array of any class.
/// @qvBuiltinFunction twice
inline void twice(int nlhs, kqArray* plhs[], int nrhs, const kqArray* prhs[]) {}

/// Doubles a number.
/// @qvBuiltinFunction twice
inline double twice(double x) { return 2 * x; }

}  // namespace
}  // namespace demo
