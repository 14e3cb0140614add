/*
 * Turns a location into text through a fresh string stream on each call.
 */
#include "fnatlas/records/detail/LocationText.h"

#include <sstream>

namespace fnatlas::detail {

std::string locationText(const qv_libtooling::SourceLocation& location) {
  std::ostringstream text;
  text << location;
  return text.str();
}

}  // namespace fnatlas::detail
