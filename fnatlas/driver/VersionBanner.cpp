/*
 * Prints the -v banner from paths fixed when the program is built, plus the program's own folder,
 * which is found at run time.
 */
#include "fnatlas/driver/VersionBanner.h"

#include <unistd.h>

#include <array>
#include <iostream>
#include <string>

namespace fnatlas {
namespace {

// Adjacent string literals are joined by the compiler, so every argument has to be a literal.
#define FNATLAS_GCC_INCLUDE(tail) "/usr/lib/gcc/" FNATLAS_TARGET_TRIPLE "/" FNATLAS_GCC_VERSION tail

const std::array<const char*, 9> kBuiltinIncludeDirectories{
    "/usr/include/c++/" FNATLAS_GCC_VERSION,
    "/usr/include/" FNATLAS_TARGET_TRIPLE "/c++/" FNATLAS_GCC_VERSION,
    "/usr/include/c++/" FNATLAS_GCC_VERSION "/backward",
    FNATLAS_GCC_INCLUDE("/include"),
    FNATLAS_GCC_INCLUDE("/include-fixed"),
    "/usr/include/" FNATLAS_TARGET_TRIPLE,
    "/usr/include",
    FNATLAS_CLANG_INSTALL_DIR "/include",
    FNATLAS_CLANG_RESOURCE_DIR "/include",
};

#undef FNATLAS_GCC_INCLUDE

// readlink adds no terminator, so the string is built from the returned length. A result that
// fills all 4096 bytes may be cut off and is not used; argv[0] then stands in, or an empty string
// when there is none.
std::string ownExecutablePath(const char* const argv[]) {
  std::array<char, 4096> buffer{};
  const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
  if (length > 0 && static_cast<std::size_t>(length) < buffer.size()) {
    return std::string(buffer.data(), static_cast<std::size_t>(length));
  }
  return argv != nullptr && argv[0] != nullptr ? std::string(argv[0]) : std::string();
}

// "/opt/bin/tool" gives "/opt/bin", "/tool" gives an empty string, and a name without a slash
// comes back unchanged.
std::string folderOf(const std::string& path) {
  const std::string::size_type slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(0, slash);
}

}  // namespace

void printVersionBanner(const char* const argv[]) {
  std::cerr << "clang version " << "19.1.7\nInstalledDir: " << FNATLAS_CLANG_INSTALL_DIR
            << "\nFnatlasDir: " << folderOf(ownExecutablePath(argv))
            << "\n#include \"...\" search starts here:\n#include <...> search starts here:\n";
  for (const char* directory : kBuiltinIncludeDirectories) {
    std::cerr << ' ' << directory << '\n';
  }
  std::cerr << "End of search list.\n" << std::flush;
}

}  // namespace fnatlas
