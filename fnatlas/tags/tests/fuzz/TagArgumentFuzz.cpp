// Feeds arbitrary tag-argument text to the validators that read it character by character.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fnatlas/tags/ValidateKorvenName.h"
#include "fnatlas/tags/ValidateNumbers.h"
#include "fnatlas/tags/ValidatePath.h"
#include "fnatlas/tags/ValidateStringIgnoreCase.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The input has no terminating null and may hold null bytes inside, so the string is built from
  // pointer and length.
  const std::string value(reinterpret_cast<const char*>(data), size);
  const fnatlas::TagArgument argument{value, 0};
  fnatlas::ValidateKorvenName name;
  // The text is built only after a failure, so that composing a message from arbitrary bytes is
  // exercised as well.
  if (!name.validate(argument)) {
    name.expectedText();
  }
  fnatlas::ValidateNumbers numbers(-1, 4294967295U);
  if (!numbers.validate(argument)) {
    numbers.expectedText();
  }
  fnatlas::ValidatePath path("<>:\"|?*");
  path.validate(argument);
  fnatlas::ValidateStringIgnoreCase scopes({"Public", "Private", "LegacyPath"});
  scopes.validate(argument);
  return 0;
}
