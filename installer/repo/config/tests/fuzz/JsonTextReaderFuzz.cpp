#include <cstddef>
#include <cstdint>
#include <string>

#include "installer/repo/config/JsonTextReader.h"

// Every text either reads or fails with the reader's one exception, under both entries and with
// and without comments; the padded entry masks its excerpts as the callers do.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (const bool allowComments : {false, true}) {
    try {
      foundation::json::parse(text, allowComments, {"access_token"}, {"url"});
    } catch (const foundation::json::ParserException&) {
    }
    try {
      foundation::json::parseUnpadded(text, allowComments);
    } catch (const foundation::json::ParserException&) {
    }
  }
  return 0;
}
