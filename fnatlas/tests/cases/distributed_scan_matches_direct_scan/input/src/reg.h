#pragma once
// The product's own definitions of the registration macros, as every module includes them.
#ifndef KORVEN_CLS_REG
#define KORVEN_CLS_REG(...)
#endif
#define KORVEN_NAMESPACE_FUNCTION_REG(...)
#define KORVEN_NAMESPACE_WITH_DYNAMIC_CONTENT(a)

class kqArray;
#define MAKE_FN(name) void name(int nlhs, kqArray* plhs[], int nrhs, const kqArray* prhs[])
