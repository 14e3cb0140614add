#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace registration::commands::detail {

/// Writes one line of the installation log, normally through a command's own `log_message`.
using LogLine = std::function<void(const std::u16string&)>;

/// A `LogLine` that writes through `command.log_message`, so that a derived command's override is used.
template <class Command>
LogLine logTo(const Command& command) {
  return [&command](const std::u16string& line) { command.log_message(line); };
}

/// Logs a handled failure as two lines: `text`, then the exception's own text in UTF-16.
void logFailure(const LogLine& log, std::u16string_view text, const std::exception& error);

/// Runs `step`; an exception derived from `std::exception` is logged by `logFailure` and ends the step.
void runLoggingFailure(const std::function<void()>& step, const LogLine& log, std::u16string_view failureText);

}  // namespace registration::commands::detail
