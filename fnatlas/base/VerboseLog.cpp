/*
 * Holds one process-wide log state that opening switches on and that each write checks first. The
 * stream pointer refers either to the owned file or to std::clog. It is set before the log is
 * enabled, so an enabled log has a stream to write to.
 */
#include "fnatlas/base/VerboseLog.h"

#include <fstream>
#include <iostream>
#include <memory>

namespace fnatlas {
namespace {

struct VerboseLogState {
  bool enabled = false;
  std::unique_ptr<std::ofstream> file;
  std::ostream* stream = nullptr;
};

VerboseLogState& verboseLog() {
  static VerboseLogState state;
  return state;
}

}  // namespace

void writeVerboseLog(const std::string& text) {
  VerboseLogState& log = verboseLog();
  if (!log.enabled) {
    return;
  }
  *log.stream << text;
  log.stream->flush();
  if (!*log.stream) {
    std::clog << "failed to write to verbose log: " << text << std::endl;
  }
}

bool verboseLogEnabled() { return verboseLog().enabled; }

void openVerboseLog(const std::string& path) {
  VerboseLogState& log = verboseLog();
  log.enabled = false;
  // An existing file object is kept, so a second call with another path still writes to the first
  // file.
  if (!log.file) {
    log.file = std::make_unique<std::ofstream>(path, std::ios::out | std::ios::trunc);
  }
  log.stream = log.file->is_open() ? static_cast<std::ostream*>(log.file.get()) : &std::clog;
  log.enabled = true;
}

void resetVerboseLogForTesting() {
  VerboseLogState& log = verboseLog();
  log.enabled = false;
  log.stream = nullptr;
  log.file.reset();
}

}  // namespace fnatlas
