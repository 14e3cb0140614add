/*
 * Declares the factory for a function's default variant, returned by value. Function is the last
 * template parameter, so callers give the checks, reporting and element-wise arguments explicitly
 * and let the function type be deduced.
 */
#pragma once

#include "builtin/BuiltinFcn.hpp"
#include "builtin/fnatlas/CallsKORVENCheck.hpp"
#include "builtin/fnatlas/MultiQVZReporting.hpp"

namespace CalderWyn::builtin::fnatlas {

template <typename CapabilityChecks, NeedsReporting reporting, bool elementWise, typename Function>
BuiltinVariant getDefaultImplementationVariant(Function function, const char* signature, const char* korvenName,
                                               const char* dominantTypeName, CallsIntoKorven calls,
                                               HasWarnings warnings, HasSideEffects sideEffects);

}  // namespace CalderWyn::builtin::fnatlas
