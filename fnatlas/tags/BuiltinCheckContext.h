#pragma once

#include "fnatlas/tags/ParsedTag.h"

namespace clang {
class FunctionDecl;
namespace comments {
class FullComment;
}  // namespace comments
}  // namespace clang

namespace fnatlas {

class BuiltinInfo;
struct Options;
struct Records;

/// What the steps that run once per tagged builtin declaration (before its variants are built) are handed.
struct BuiltinCheckContext {
  /// The implementation declaration: the definition when there is one; never null.
  const clang::FunctionDecl* function;
  /// The parsed doxygen comment of the matched declaration.
  const ParsedDoxygenComment& tags;
  /// The builtin being built.
  BuiltinInfo& builtin;
  const Options& options;
  /// The records of the scan.
  Records& records;
  /// The doxygen comment of the matched declaration as Clang parsed it; may be null.
  const clang::comments::FullComment* comment;
};

}  // namespace fnatlas
