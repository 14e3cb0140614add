/*
 * Replaces the first word of a compile command with the real path of the compiler, and falls back
 * to the path or name at hand when a lookup fails.
 */
#include "fnatlas/driver/CompilerPath.h"

#include <filesystem>
#include <system_error>

#include <llvm/Support/Program.h>

namespace fnatlas {

std::string resolveCompilerPath(const std::string& compiler) {
  std::string found = compiler;
  if (compiler.find('/') == std::string::npos) {
    const llvm::ErrorOr<std::string> inPath = llvm::sys::findProgramByName(compiler);
    if (!inPath) {
      return compiler;
    }
    found = *inPath;
  } else if (!std::filesystem::path(compiler).is_absolute()) {
    return compiler;
  }
  std::error_code error;
  // The error-code overload does not throw; when resolving fails, the path found so far is
  // returned.
  const std::filesystem::path real = std::filesystem::canonical(found, error);
  return error ? found : real.string();
}

clang::tooling::ArgumentsAdjuster makeCompilerPathAdjuster() {
  return [](const clang::tooling::CommandLineArguments& arguments, llvm::StringRef /*file*/) {
    clang::tooling::CommandLineArguments adjusted = arguments;
    // An empty command has no first word to replace.
    if (!adjusted.empty()) {
      adjusted.front() = resolveCompilerPath(adjusted.front());
    }
    return adjusted;
  };
}

}  // namespace fnatlas
