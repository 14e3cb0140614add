#include "hookpoints/LogInfo.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/date_time/posix_time/time_formatters.hpp>

#include "qvi18n/i18n.h"

namespace hookpoints {

LogInfo::LogInfo() : timestamp_(boost::posix_time::second_clock::local_time()) {}

std::string LogInfo::getSeverityStr() const {
  switch (severity_) {
    case Severity::info:
      return "info";
    case Severity::warning:
      return "warning";
    case Severity::error:
      return "error";
  }
  // Reached when the value is not a named enumerator, for example after a cast from an integer.
  return {};
}

bool LogInfo::operator==(const LogInfo& other) const {
  // Paths are compared as text, so two different spellings of one file make the entries unequal.
  return description_ == other.description_ && resourceName_ == other.resourceName_ &&
         filePath_.string() == other.filePath_.string() && severity_ == other.severity_ &&
         lineNumber_ == other.lineNumber_ && columnNumber_ == other.columnNumber_ && exception_ == other.exception_;
}

std::string LogInfo::toString() const {
  std::string text =
      boost::posix_time::to_simple_string(timestamp_) + " [" + getSeverityStr() + "]: " + description_ + exception_;
  if (!resourceName_.empty()) text += "\nResourceName: " + resourceName_;
  if (lineNumber_ != 0) text += "\nLine: " + std::to_string(lineNumber_);
  if (columnNumber_ != 0) text += "\nColumn: " + std::to_string(columnNumber_);
  if (!filePath_.empty()) text += "\nFile: " + fl::i18n::ustring_to_utf8(filePath_.string());
  return text;
}

JsonObject LogInfo::toJson() const {
  // These three keys are always present, even with an empty description. The map orders entries by
  // key, so the order of insertion does not show in the result.
  JsonObject json{
      {"timestamp", boost::posix_time::to_simple_string(timestamp_)},
      {"severity", getSeverityStr()},
      {"description", description_},
  };
  if (!exception_.empty()) json.emplace("exception", exception_);
  if (!resourceName_.empty()) json.emplace("resourceName", resourceName_);
  if (lineNumber_ != 0) json.emplace("lineNumber", std::to_string(lineNumber_));
  if (columnNumber_ != 0) json.emplace("columnNumber", std::to_string(columnNumber_));
  if (!filePath_.empty()) json.emplace("filePath", fl::i18n::ustring_to_utf8(filePath_.string()));
  return json;
}

LogInfo::Builder& LogInfo::Builder::setDescription(const std::string& description) {
  entry_.description_ = description;
  return *this;
}

LogInfo::Builder& LogInfo::Builder::setException(const std::string& exception) {
  entry_.exception_ = exception;
  return *this;
}

LogInfo::Builder& LogInfo::Builder::setResourceName(const std::string& resourceName) {
  entry_.resourceName_ = resourceName;
  return *this;
}

LogInfo::Builder& LogInfo::Builder::setFilePath(const fl::filesystem::upath& filePath) {
  entry_.filePath_ = filePath;
  return *this;
}

LogInfo::Builder& LogInfo::Builder::setLineNumber(const unsigned long& lineNumber) {
  entry_.lineNumber_ = lineNumber;
  return *this;
}

LogInfo::Builder& LogInfo::Builder::setColumnNumber(const unsigned long& columnNumber) {
  entry_.columnNumber_ = columnNumber;
  return *this;
}

LogInfo::Builder& LogInfo::Builder::setSeverity(const Severity& severity) {
  // Without this call the entry keeps its default severity, error.
  entry_.severity_ = severity;
  return *this;
}

// Later setter calls do not change entries already returned, but all entries from one builder
// share its timestamp.
LogInfo LogInfo::Builder::build() const { return entry_; }

}  // namespace hookpoints
