// Reads arbitrary bytes as class-path, search-path and javaClassPath files and as instruction-set entries.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "registration/commands/detail/InstrSetTokens.h"
#include "registration/commands/detail/MetadataFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace detail = registration::commands::detail;
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (const char mark : {'#', '%'}) {
    std::istringstream in(text);
    for (const std::string& entry : detail::readEntryLines(in, mark)) {
      if (entry.empty() || entry.front() == mark) {
        __builtin_trap();
      }
    }
  }
  std::istringstream classPath(text);
  detail::readJavaClassPathEntries(classPath);
  // A root below the temporary folder that need not exist: the canonical form is made lexically.
  detail::expandInstrSetTokens(text, u"/tmp/setupsteps-fuzz/./root/..");
  return 0;
}
