#include <cstdint>
#include <cstdlib>
#include <string>

#include "installer/pkgtools/KORVENRelease.h"
#include "installer/pkgtools/Platform.h"
#include "installer/pkgtools/PlatformException.h"
#include "installer/pkgtools/ReleaseException.h"

// Any text is either refused with its exception, which carries the text unchanged, or parsed into a value whose
// short form parses back to it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const install::kpm::KORVENRelease release(text, size % 2 == 0);
    const install::kpm::KORVENRelease reparsed(release.asString());
    if (reparsed.year() != release.year() || reparsed.suffix() != release.suffix() || reparsed.updateLevel()) {
      std::abort();
    }
  } catch (const install::pkgtools::ReleaseException& e) {
    if (e.getRelease() != text) {
      std::abort();
    }
  }
  try {
    const install::kpm::Platform platform(text);
    if (install::kpm::Platform(platform.asString()) != platform || !platform.isValidPlatform(platform.asString())) {
      std::abort();
    }
  } catch (const install::pkgtools::UnrecognizedPlatform& e) {
    if (e.getPlatform() != text) {
      std::abort();
    }
  }
  return 0;
}
