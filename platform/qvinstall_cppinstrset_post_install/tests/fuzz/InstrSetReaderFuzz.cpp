#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "qvi18n/i18n.h"
#include "qvinstall_cppinstrset_post_install/InstrSetPostInstallUtils.h"

// Any file content either reads into instruction sets or fails with the reader's std::runtime_error, which names the
// file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("instrset_fuzz_" + std::to_string(::getpid()));
  static const std::filesystem::path file = [] {
    const std::filesystem::path folder = root / "toolbox/local/instrset";
    std::filesystem::create_directories(folder);
    return folder / "set.xml";
  }();
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
  try {
    install::cppinstrset::InstrSetPostInstallUtils().getInstrSetRootToComponentMap(
        fl::i18n::utf8_to_ustring(root.string()));
  } catch (const std::runtime_error& error) {
    if (std::string_view(error.what()).find(file.string()) == std::string_view::npos) {
      std::abort();
    }
  }
  return 0;
}
