#pragma once

#include "qvinstall_telq/qvinstall_telq_export.h"

#include <string>
#include <vector>

namespace install::telq {

/// One error record of the usage telemetry.
struct ErrorInfo {
  std::string errorCode;
  std::string message;
  std::string details;
  std::string location;

  bool operator==(const ErrorInfo&) const = default;
};

/// The installer's usage-telemetry utility of one run; it keeps the error records collected for its report.
class QVINSTALL_TELQ_EXPORT TelqUtil {
 public:
  virtual ~TelqUtil();

  /// Collects one error record: error code, message, details and the location that reports it.
  virtual void collectErrorInfo(const std::string& errorCode, const std::string& message, const std::string& details,
                                const std::string& location);

  /// The records collected so far, in order.
  const std::vector<ErrorInfo>& collectedErrors() const { return m_errors; }

 private:
  std::vector<ErrorInfo> m_errors;
};

}  // namespace install::telq
