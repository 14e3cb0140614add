#include "fnatlas/base/ReportError.h"

#include <cstdlib>
#include <exception>
#include <iostream>
#include <sstream>

#include "fnatlas/base/detail/ErrorJson.h"
#include "support/PendingTemporaryFiles.h"

namespace fnatlas {

std::string formatErrorMessage(ErrorCode code, const std::string& tag, const std::string& message,
                               const std::optional<qv_libtooling::SourceLocation>& location) {
  std::ostringstream text;
  if (location) {
    text << location->file << '(' << location->line << "): error " << code << ":  ";
  } else {
    text << "Error " << code << ": ";
  }
  if (!tag.empty()) {
    text << tag << ": ";
  }
  text << message;
  return text.str();
}

void reportError(ErrorCode code, const std::string& tag, const std::string& message,
                 const std::optional<qv_libtooling::SourceLocation>& location) {
  // Writing the JSON record can itself fail with a fatal error (the document cannot be created); that report
  // must not write a record again. The first error decides the exit status.
  static ErrorCode firstCode = UNKNOWN_ERROR;
  static bool reporting = false;
  std::cerr << formatErrorMessage(code, tag, message, location) << '\n' << std::flush;
  // The outputs of the run are never committed after a report; their temporary files go before the process ends.
  if (reporting) {
    support::removePendingTemporaryFiles();
    std::_Exit(static_cast<int>(firstCode));
  }
  reporting = true;
  firstCode = code;
  if (std::getenv("FNATLAS_NO_TERMINATE") == nullptr) {
    support::removePendingTemporaryFiles();
    std::_Exit(static_cast<int>(code));
  }
  // Registered before the JSON record's stream set registers its close, so it runs after that close has committed
  // the record.
  std::atexit(support::removePendingTemporaryFiles);
  // A report never throws: whatever stops the record from being written, the process still ends with the code.
  try {
    detail::writeErrorJson(code, tag, location);
  } catch (const std::exception& error) {
    std::cerr << "failed to write the JSON error record: " << error.what() << '\n' << std::flush;
  }
  std::exit(static_cast<int>(code));
}

}  // namespace fnatlas
