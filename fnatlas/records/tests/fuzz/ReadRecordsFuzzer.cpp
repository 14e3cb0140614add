// libFuzzer target of the data-file reader: any input must read or fail with an exception, never crash,
// overrun or allocate without bound.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

#include "fnatlas/records/Records.h"
#include "fnatlas/records/detail/RecordsArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const fnatlas::Records records =
        fnatlas::detail::readRecordsArchive(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const std::exception&) {
    // The documented failure of a damaged data file; Records::readFromFile turns it into the parse error.
    return 0;
  }
  return 0;
}
