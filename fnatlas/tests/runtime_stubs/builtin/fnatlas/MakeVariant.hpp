/*
 * Declares a function object that turns one function and its description into a vector of
 * variants. Exceptions, warnings, tolerance, checks, inlining and element-wise behaviour are fixed
 * as template arguments.
 */
#pragma once

#include <initializer_list>
#include <vector>

#include "builtin/BuiltinFcn.hpp"
#include "builtin/fnatlas/CallsKORVENCheck.hpp"

namespace CalderWyn::builtin::fnatlas {

enum class CreateInlineC { NO, YES };

template <HasExceptions exceptions, HasWarnings warnings, types::SignatureTolerance tolerance,
          typename CapabilityChecks, CreateInlineC inlineC, BuiltinVariant::IsElementWise elementWise>
struct MakeVariant {
  // Deduced at the call, so the class arguments can be spelled out without naming the function's
  // type.
  template <typename Function>
  std::vector<BuiltinVariant> operator()(Function function, CallsIntoKorven calls, HasSideEffects sideEffects,
                                         const char* signature, const char* korvenName, const char* dominantTypeName,
                                         std::initializer_list<const char*> flags);
};

}  // namespace CalderWyn::builtin::fnatlas
