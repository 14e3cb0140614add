/*
 * Orders tag occurrences by place, making same-named tags on one source line equivalent.
 */
#include "fnatlas/records/SimpleDoxygenTag.h"

namespace fnatlas {

bool operator<(const SimpleDoxygenTag& a, const SimpleDoxygenTag& b) {
  if (a.location.file != b.location.file || a.location.line != b.location.line) {
    return a.location < b.location;
  }
  return a.name < b.name;
}

}  // namespace fnatlas
