/*
 * Writes each fuzz input to a package file and drives Kvappinstall over it by path, with isAppFile
 * gating the info, icon and extraction calls. Runs in one process share a folder, which is scanned
 * for stray entries after extraction.
 */
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "apps/appbundle/Kvappinstall.h"
#include "qvi18n/i18n.h"

using CalderWyn::addons::apps::Kvappinstall;

// Any package file is read, copied from and extracted without a crash; every failure is the
// documented result, and extraction writes only below its folder.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The process id keeps parallel fuzzing processes out of each other's folders.
  static const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("appbundle_package_fuzz_" + std::to_string(::getpid()));
  static const std::filesystem::path package = root / "input.kvappinstall";
  static const std::filesystem::path destination = root / "extracted";
  // Declared after root, so it is destroyed first and root is still valid in the destructor.
  static const struct RemoveAtExit {
    ~RemoveAtExit() { std::filesystem::remove_all(root); }
  } removeAtExit;
  std::filesystem::create_directories(root);
  // The temporary stream closes at the end of this statement, flushing the bytes before the
  // installer opens the file.
  std::ofstream(package, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);

  const std::u16string packagePath = fl::i18n::utf8_to_ustring(package.string());
  Kvappinstall installer;
  if (installer.isAppFile(packagePath)) {
    try {
      installer.getAppInfo(packagePath);
    } catch (const std::runtime_error&) {
    }
    // Outside any try block, so an exception here ends the run as a crash.
    installer.extractAppIcon(packagePath, fl::i18n::utf8_to_ustring((root / "icon").string()));
    try {
      installer.extractAppFile(packagePath, fl::i18n::utf8_to_ustring(destination.string()));
    } catch (const std::runtime_error&) {
    }
    // Not recursive: an entry named "../x" resolved against the extraction folder would show up
    // here as "x".
    for (const auto& entry : std::filesystem::directory_iterator(root)) {
      const std::string name = entry.path().filename().string();
      if (name != "input.kvappinstall" && name != "icon" && name != "extracted") {
        __builtin_trap();  // something was written beside the extraction folder
      }
    }
    std::filesystem::remove_all(destination);
  }
  return 0;
}
