#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "installer/file_manifest/FileManifestException.h"
#include "installer/file_manifest/FileManifestProvider.h"
#include "qvi18n/i18n.h"

// Any file content either reads into a record or fails with one of the manifest exceptions.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = "/tmp/filemanifest_fuzz_" + std::to_string(::getpid()) + ".xml";
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
  try {
    install::file_manifest::FileManifestProvider().readFileManifest(fl::i18n::utf8_to_ustring(path));
  } catch (const install::file_manifest::FileManifestException&) {
  }
  return 0;
}
