/*
 * Hands the message to std::runtime_error, which supplies what(), and keeps the log entries in the
 * exception itself; the reference from getDetails lasts only as long as that exception.
 */
#include "hookpoints/ValidationException.h"

namespace hookpoints {

ValidationException::ValidationException(const std::string& message, const std::vector<LogInfo>& details)
    : std::runtime_error(message), details_(details) {}

ValidationException::~ValidationException() = default;

const std::vector<LogInfo>& ValidationException::getDetails() const { return details_; }

}  // namespace hookpoints
