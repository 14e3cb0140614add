/*
 * Fuzz target that writes each input to a temporary file, opens it as a zip package and drains its
 * items. An opc::Exception is an accepted outcome if it has a text; an empty text, or more bytes
 * than the total limit, aborts so that the fuzzer records a crash.
 */
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "qvi18n/i18n.h"
#include "qvopczippackage/ZipPhysicalPackage.h"

namespace {

void requireReason(const opc::Exception& failure) {
  if (*failure.what() == '\0') {
    std::abort();
  }
}

}  // namespace

// Any file opens and reads as a zip package or fails with opc::Exception saying why, and never yields more bytes
// than the limits allow.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("zip_package_fuzz_" + std::to_string(::getpid()) + ".zip");
  // Constructed after the path and so destroyed before it, which keeps the path usable in the
  // destructor.
  static const struct RemoveAtExit {
    ~RemoveAtExit() { std::filesystem::remove(file); }
  } removeAtExit;
  // The temporary stream closes at the end of this statement, so the bytes are on file before the
  // package opens it.
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  opc::zippackage::InflateLimits limits;
  limits.maxItemBytes = limits.maxTotalBytes = 4 << 20;
  std::uint64_t total = 0;
  try {
    opc::zippackage::ZipPhysicalPackage package(fl::i18n::utf8_to_ustring(file.string()), true, limits);
    package.open(opc::interfaces::OPEN_READ);
    std::vector<std::uint8_t> buffer(size % 2 == 0 ? 4096 : 3);
    for (const std::string& name : package.itemNames()) {
      try {
        const std::unique_ptr<opc::InputStream> in = package.openItem(name);
        while (const std::size_t count = in->read(buffer.data(), buffer.size())) {
          total += count;
        }
      } catch (const opc::Exception& e) {
        requireReason(e);
      }
    }
  } catch (const opc::Exception& e) {
    requireReason(e);
  }
  if (total > limits.maxTotalBytes) {
    std::abort();
  }
  return 0;
}
