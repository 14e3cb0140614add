#include <cstddef>
#include <cstdint>
#include <exception>
#include <sstream>
#include <string>

#include "apps/appbundle/AppManifestSerializer.h"

using CalderWyn::addons::apps::AppManifest;
using CalderWyn::addons::apps::AppManifestSerializer;

// Any manifest text either loads into a record or fails with an exception; the serializer stays usable.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static AppManifestSerializer& serializer = *new AppManifestSerializer();
  std::istringstream text(std::string(reinterpret_cast<const char*>(data), size));
  opc::StdIStreamAdaptor stream(text);
  AppManifest out;
  try {
    serializer.load(stream, out);
  } catch (const std::exception&) {
  }
  return 0;
}
