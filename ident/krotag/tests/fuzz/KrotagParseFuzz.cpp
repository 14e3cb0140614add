#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "ident/krotag/KrotagText.h"

// Parsing never fails on any input, and whatever it yields survives a text round trip.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const krotag::Krotag parsed =
      krotag::createKrotagFromStringView(std::string_view(reinterpret_cast<const char*>(data), size));
  if (krotag::createKrotagFromStringView(krotag::toString(parsed)) != parsed) {
    std::abort();
  }
  return 0;
}
