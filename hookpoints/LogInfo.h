#pragma once

#include "hookpoints/hookpoints_export.h"
#include "hookpoints/JsonObject.h"

#include <boost/date_time/posix_time/ptime.hpp>

#include <cstdint>
#include <string>

#include "qvfoundation_filesystem/basic_path.h"

namespace hookpoints {

/// One entry of a validation log: a time-stamped message with severity, optional exception text and
/// optional source position.
class HOOKPOINTS_EXPORT LogInfo {
 public:
  /// Importance of an entry.
  enum class Severity : std::int32_t { info = 0, warning = 1, error = 2 };

  class Builder;

  /// An empty error entry stamped with the current local time (whole seconds). Throws
  /// std::runtime_error when the local time cannot be obtained.
  LogInfo();

  /// The message text.
  const std::string& getDescription() const { return description_; }
  /// Text of the exception that caused the entry.
  const std::string& getException() const { return exception_; }
  /// Name of the resource concerned.
  const std::string& getResourceName() const { return resourceName_; }
  /// File concerned.
  const fl::filesystem::upath& getFilePath() const { return filePath_; }
  /// Line in the file; 0 means none.
  const std::uint64_t& getLineNumber() const { return lineNumber_; }
  /// Column in the file; 0 means none.
  const std::uint64_t& getColumnNumber() const { return columnNumber_; }
  /// Importance of the entry.
  const Severity& getSeverity() const { return severity_; }
  /// Local time at construction.
  const boost::posix_time::ptime& getTimestamp() const { return timestamp_; }

  /// "info", "warning" or "error"; empty for any other severity value.
  std::string getSeverityStr() const;

  /// All fields but the timestamp are equal.
  bool operator==(const LogInfo& other) const;

  /// "<timestamp> [<severity>]: <description><exception>", then a "\nResourceName: ", "\nLine: ",
  /// "\nColumn: " and "\nFile: " line for each of those that is set.
  std::string toString() const;

  /// "timestamp", "severity" and "description", plus "exception", "resourceName", "lineNumber",
  /// "columnNumber" and "filePath" when set; every value a string.
  JsonObject toJson() const;

 private:
  std::string description_;
  std::string exception_;
  std::string resourceName_;
  fl::filesystem::upath filePath_;
  Severity severity_ = Severity::error;
  std::uint64_t lineNumber_ = 0;
  std::uint64_t columnNumber_ = 0;
  boost::posix_time::ptime timestamp_;
};

/// Builds a LogInfo field by field; starts from a default entry, so its timestamp is the Builder's
/// construction time.
class HOOKPOINTS_EXPORT LogInfo::Builder {
 public:
  /// Sets the message text.
  Builder& setDescription(const std::string& description);
  /// Sets the exception text.
  Builder& setException(const std::string& exception);
  /// Sets the resource name.
  Builder& setResourceName(const std::string& resourceName);
  /// Sets the file concerned.
  Builder& setFilePath(const fl::filesystem::upath& filePath);
  /// Sets the line; 0 means none.
  Builder& setLineNumber(const unsigned long& lineNumber);
  /// Sets the column; 0 means none.
  Builder& setColumnNumber(const unsigned long& columnNumber);
  /// Sets the importance.
  Builder& setSeverity(const Severity& severity);

  /// A copy of the entry built so far; the Builder stays usable.
  LogInfo build() const;

 private:
  LogInfo entry_;
};

}  // namespace hookpoints
