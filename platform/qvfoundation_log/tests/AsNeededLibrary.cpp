/*
 * Logs one fixed record at severity 512 through a function-local static logger, built on the first
 * call.
 */
#include "qvfoundation_log/tests/AsNeededLibrary.h"

#include "qvfoundation_log/diagnostic_logger.h"

namespace foundation::log::testing {

void logFromAsNeededLibrary() {
  static const basic_diagnostic_logger<char> logger("install::as_needed");
  logger.log(512, "Invalid checksum in FileManifest.xml");
}

}  // namespace foundation::log::testing
