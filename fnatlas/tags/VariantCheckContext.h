#pragma once

#include <string>
#include <vector>

#include "fnatlas/tags/ParsedTag.h"

namespace clang {
class FunctionDecl;
}  // namespace clang

namespace fnatlas {

class BuiltinSignature;
class BuiltinDominantType;
struct Options;

/// What each per-signature check of a builtin variant or an indexing function is handed.
///
/// The checks only read the record; what they change goes into the objects it points to.
struct VariantCheckContext {
  /// The implementation declaration; never null.
  const clang::FunctionDecl* function;
  /// The parsed doxygen comment of the declaration.
  const ParsedDoxygenComment& tags;
  /// The signature being filled: a BuiltinVariant, or an OzkIndexingFunctionInfo for an indexing function.
  BuiltinSignature* signature;
  /// The dominant type the variant joins.
  BuiltinDominantType& dominantType;
  /// One type spelling per template parameter of this instance; empty when the function is not expanded.
  const std::vector<std::string>& templateArguments;
  /// The options of the run.
  const Options& options;
};

}  // namespace fnatlas
