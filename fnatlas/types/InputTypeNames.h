#pragma once

#include <string>
#include <vector>

#include "fnatlas/records/BuiltinVariant.h"

namespace clang {
class FunctionDecl;
}  // namespace clang

namespace fnatlas {

/// The parameter types of an implementation spelled for generated code, with the defaults of its flag arguments.
struct InputTypeNames {
  /// Flag-parameter position (from 0) -> its default, escaped for a C++ string literal; never empty. The type of
  /// BuiltinVariant::flags, so that the map moves into the variant.
  FlagDefaults flagDefaults;
  /// One spelled type per parameter, in declaration order.
  std::vector<std::string> typeNames;
};

/// Spells every parameter type of `implementation` and finds the default of every CalderWyn::builtin::FlagInput
/// parameter. `dropTopLevelQualifiers` 1 drops the qualifiers written on the parameters; any other value keeps them.
///
/// A dependent type that cannot be spelled is named through decltype of `implementationExpression` (fatal error 18
/// when that is ambiguous); a flag parameter without a non-empty constant default is fatal error 7.
InputTypeNames getInputTypeNames(const clang::FunctionDecl* implementation, const std::string& implementationExpression,
                                 const std::vector<std::string>& templateArguments, int dropTopLevelQualifiers);

}  // namespace fnatlas
