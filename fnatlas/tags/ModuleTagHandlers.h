#pragma once

#include "fnatlas/tags/ParsedTag.h"

namespace clang {
class FunctionDecl;
}  // namespace clang

namespace fnatlas {

class BuiltinModuleData;

/// What the handlers of the module tags on the module's initialize function are handed.
struct ModuleTagContext {
  /// The initialize function; never null.
  const clang::FunctionDecl* function;
  /// Its parsed doxygen comment.
  const ParsedDoxygenComment& tags;
  /// The module data of the scan's records.
  BuiltinModuleData& moduleData;
};

/// qvDispatcherLoadModulePostInitRc: the rc file run after the module is initialised.
void handleDispatcherLoadModulePostInitRcTag(const ModuleTagContext& context);

/// qvMultiQVZLibrary: whether the library serves several QVZ instances.
void handleMultiQVZLibraryTag(const ModuleTagContext& context);

/// qvPackageName: an experimental tag naming the module's package.
void handlePackageNameTag(const ModuleTagContext& context);

}  // namespace fnatlas
