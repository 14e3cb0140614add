#pragma once

#include <string>

namespace fnatlas {

/// Writes text unchanged to the verbose log and flushes it; does nothing while the log is off.
///
/// When the log stream has failed, the text goes to std::clog after "failed to write to verbose log: ".
void writeVerboseLog(const std::string& text);

/// True while the verbose log is on.
bool verboseLogEnabled();

/// Switches the verbose log on, writing to `path` (opened once per process and truncated), or to std::clog when
/// the file cannot be opened.
void openVerboseLog(const std::string& path);

/// Test hook: switches the verbose log off and closes its file.
void resetVerboseLogForTesting();

}  // namespace fnatlas
