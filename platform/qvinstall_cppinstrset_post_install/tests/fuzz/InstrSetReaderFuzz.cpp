#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include "qvi18n/i18n.h"
#include "qvinstall_cppinstrset_post_install/InstrSetPostInstallUtils.h"

namespace {

// The installation the reader searches, holding one description; removed when the fuzzer ends.
struct Installation {
  Installation() { std::filesystem::create_directories(file.parent_path()); }
  ~Installation() {
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }
  std::filesystem::path root = std::filesystem::temp_directory_path() / ("instrset_fuzz_" + std::to_string(::getpid()));
  std::filesystem::path file = root / "toolbox/local/instrset/set.xml";
};

}  // namespace

// Any file content either reads into instruction sets or fails with the reader's std::runtime_error, which names the
// file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Installation installation;
  std::ofstream(installation.file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  try {
    install::cppinstrset::InstrSetPostInstallUtils().getInstrSetRootToComponentMap(
        fl::i18n::utf8_to_ustring(installation.root.string()));
  } catch (const std::runtime_error& error) {
    if (std::string_view(error.what()).find(installation.file.string()) == std::string_view::npos) {
      std::abort();
    }
  }
  return 0;
}
