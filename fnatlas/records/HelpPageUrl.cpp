/*
 * Returns a reference to one function-local static string, built on the first call.
 */
#include "fnatlas/records/HelpPageUrl.h"

namespace fnatlas {

const std::string& helpPageUrl() {
  static const std::string url = "https://corvid-desk.calderwyn.example/fnatlas/builtin-implementation-export\n";
  return url;
}

}  // namespace fnatlas
