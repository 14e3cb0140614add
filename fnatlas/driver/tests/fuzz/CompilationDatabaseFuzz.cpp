// libFuzzer target of the compilation database load that a scan makes (-p): any text either loads or is refused with
// a message, and a loaded database answers every question a scan asks, without crashing or hanging.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include <clang/Tooling/JSONCompilationDatabase.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const llvm::StringRef text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const std::unique_ptr<clang::tooling::JSONCompilationDatabase> database =
      clang::tooling::JSONCompilationDatabase::loadFromBuffer(text, error,
                                                              clang::tooling::JSONCommandLineSyntax::AutoDetect);
  if (database) {
    for (const std::string& file : database->getAllFiles()) {
      database->getCompileCommands(file);
    }
    database->getAllCompileCommands();
  }
  return 0;
}
