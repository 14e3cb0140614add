#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "installer/pkgtools/InstallerOptions.h"

// Every text either gives a record or fails with a runtime error (the JSON reader's located exception included).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    install::kpm::deserializeInstallerOptionsJsonString(std::string(reinterpret_cast<const char*>(data), size));
  } catch (const std::runtime_error&) {
  }
  return 0;
}
