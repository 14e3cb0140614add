#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace fnatlas {

/// The process-wide numbering state of the source generators; it only grows during a run, so names and files
/// stay unique across everything one process writes.
struct GeneratedTextCounters {
  /// Number of the next implementation class (FcnImpl_N).
  std::uint64_t implementationClasses = 0;
  /// Argument-type checks already written to the header ("type # position # tolerance # elementwise").
  std::set<std::string> argumentCheckKeys;
  /// Non-default variants seen so far by number of plain arguments, minus one.
  std::map<std::uint64_t, std::uint64_t> variantsByPlainArgumentCount;
  /// Number of the next variant function (makeVariantN).
  std::uint64_t variantFunctions = 0;
  /// Number of the next class source file (CppClassInfo_NN.cpp).
  std::uint64_t classSources = 0;
};

/// The counters of this process.
GeneratedTextCounters& generatedTextCounters();

/// Test hook: puts every generator counter back to its start value.
void resetGeneratedTextCountersForTesting();

}  // namespace fnatlas
