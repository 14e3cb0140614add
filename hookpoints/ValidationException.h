#pragma once

#include "hookpoints/hookpoints_export.h"
#include "hookpoints/LogInfo.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace hookpoints {

/// Failure of a resource validation, carrying the log entries that explain it; thrown by callers.
class HOOKPOINTS_EXPORT ValidationException : public std::runtime_error {
 public:
  /// An exception whose what() is `message`, holding a copy of `details`.
  ValidationException(const std::string& message, const std::vector<LogInfo>& details);
  ~ValidationException() override;

  /// The log entries given at construction.
  const std::vector<LogInfo>& getDetails() const;

 private:
  std::vector<LogInfo> details_;
};

}  // namespace hookpoints
