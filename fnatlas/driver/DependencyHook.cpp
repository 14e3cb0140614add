/*
 * Has the make dependency file written during preprocessing, by adding a callback built from the
 * options, and passes its messages to the verbose log.
 */
#include "fnatlas/driver/DependencyHook.h"

#include <memory>

#include <clang/Lex/Preprocessor.h>

#include "fnatlas/base/Options.h"
#include "fnatlas/base/VerboseLog.h"
#include "qv_libtooling/DependencyCallback.h"

namespace fnatlas {

void installDependencyHook(clang::Preprocessor& preprocessor, const Options& options) {
  // The name used for matching the compile commands takes precedence over the source file.
  const std::string& source =
      options.nameInCompileCommands.empty() ? options.sourceFile : options.nameInCompileCommands;
  preprocessor.addPPCallbacks(std::make_unique<qv_libtooling::DependencyCallback>(
      preprocessor, source, options.dependencyTarget, options.dependencyFile,
      [](const std::string& text) { writeVerboseLog(text); }));
}

}  // namespace fnatlas
