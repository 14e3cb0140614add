/*
 * Passes each diagnostics value to one process-wide sink, and drops it while no sink is set.
 */
#include "qvinstall_telq/DiagnosticsData.h"

#include <utility>

namespace install::telq {
namespace {

DiagnosticsSink& currentSink() {
  // Built on first use, so a caller running during static initialisation still finds it
  // constructed.
  static DiagnosticsSink sink;
  return sink;
}

}  // namespace

void DiagnosticsData::add(const DataKey& key, const foundation::json::Value& value) {
  if (const DiagnosticsSink& sink = currentSink()) {
    sink(key, value);
  }
}

// Returning the previous sink lets a caller put it back afterwards.
DiagnosticsSink setDiagnosticsSink(DiagnosticsSink sink) { return std::exchange(currentSink(), std::move(sink)); }

}  // namespace install::telq
