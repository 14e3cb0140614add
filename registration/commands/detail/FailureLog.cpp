/*
 * Reports a caught exception as two log lines, and runs a step so that its failure ends in those
 * lines instead of reaching the caller.
 */
#include "registration/commands/detail/FailureLog.h"

#include "qvi18n/i18n.h"

namespace registration::commands::detail {

void logFailure(const LogLine& log, std::u16string_view text, const std::exception& error) {
  log(std::u16string(text));
  log(fl::i18n::to_ustring(error.what()));
}

void runLoggingFailure(const std::function<void()>& step, const LogLine& log, std::u16string_view failureText) {
  // An exception of another type, or one thrown by the log while reporting, still leaves this
  // function.
  try {
    step();
  } catch (const std::exception& error) {
    logFailure(log, failureText, error);
  }
}

}  // namespace registration::commands::detail
