/*
 * Keeps the process-wide options and experimental flag in function-local statics, built on first
 * use, and derives what a run does from which option fields are empty.
 */
#include "fnatlas/base/Options.h"

#include <optional>

namespace fnatlas {
namespace {

std::optional<Options>& globalOptionsSlot() {
  static std::optional<Options> slot;
  return slot;
}

bool& experimentalFlag() {
  static bool enabled = false;
  return enabled;
}

}  // namespace

bool Options::writesDataFile() const { return !dataFile.empty(); }

bool Options::writesModuleOutput() const { return !dataFiles.empty() || sourceFile.empty(); }

bool Options::runsModuleChecks() const { return !outputDirectory.empty() || !jsonPath.empty() || writesModuleOutput(); }

std::string makeImplNamespace(const std::string& moduleName) {
  if (moduleName.empty()) {
    return {};
  }
  // Module "core" gives a namespace ending in "impl::_core_".
  return "CalderWyn::builtin::fnatlas::impl::_" + moduleName + "_";
}

// Later calls assign into the same object, so references from getGlobalOptions see the new values;
// a reference taken before the first call stays on the defaults.
void setGlobalOptions(const Options& options) {
  std::optional<Options>& slot = globalOptionsSlot();
  if (slot) {
    *slot = options;
  } else {
    slot.emplace(options);
  }
}

const Options& getGlobalOptions() {
  static const Options defaultOptions;
  const std::optional<Options>& slot = globalOptionsSlot();
  return slot ? *slot : defaultOptions;
}

bool isExperimentalEnabled() { return experimentalFlag(); }

void setExperimentalEnabled(bool enabled) { experimentalFlag() = enabled; }

void resetGlobalOptionsForTesting() {
  // Destroys the published record, so references to it must not be used afterwards.
  globalOptionsSlot().reset();
  experimentalFlag() = false;
}

}  // namespace fnatlas
