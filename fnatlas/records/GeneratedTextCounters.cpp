/*
 * Holds one process-wide set of counters, built on the first call and shared by reference.
 */
#include "fnatlas/records/GeneratedTextCounters.h"

namespace fnatlas {

GeneratedTextCounters& generatedTextCounters() {
  static GeneratedTextCounters counters;
  return counters;
}

void resetGeneratedTextCountersForTesting() { generatedTextCounters() = GeneratedTextCounters{}; }

}  // namespace fnatlas
