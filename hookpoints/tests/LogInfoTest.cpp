/*
 * Checks the text and JSON forms, defaults, equality and builder of LogInfo, and what
 * ValidationException carries. The build helper turns a row of kLogCases into an entry; one test
 * runs through the whole table, others pick rows 1 and 3 by index, so inserting or reordering rows
 * changes what they test.
 */
#include "hookpoints/LogInfo.h"
#include "hookpoints/ValidationException.h"

#include "hookpoints/tests/JsonDocument.h"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <string>
#include <thread>

namespace hookpoints {
namespace {

using Severity = LogInfo::Severity;
using testing::parseDocument;
using testing::toDocument;

// One table row: the fields to set and the two expected outputs. The outputs leave out the
// timestamp, which is known only once the entry exists; textAfterTimestamp therefore begins with
// the space that follows it.
struct LogCase {
  const char* label;
  std::string description;
  std::string exception;
  std::string resourceName;
  std::u16string filePath;
  unsigned long line;
  unsigned long column;
  Severity severity;
  std::string textAfterTimestamp;
  std::string documentWithoutTimestamp;
};

const LogCase kLogCases[] = {
    {"default entry", "", "", "", u"", 0, 0, Severity::error,
     " [error]: ", R"({"severity": "error", "description": ""})"},
    {"line without column", "Missing key", "", "", u"", 12, 0, Severity::error, " [error]: Missing key\nLine: 12",
     R"({"severity": "error", "description": "Missing key", "lineNumber": "12"})"},
    {"column without line", "Note", "", "", u"", 0, 4, Severity::info, " [info]: Note\nColumn: 4",
     R"({"severity": "info", "description": "Note", "columnNumber": "4"})"},
    {"every field", "Invalid value: ", "bad_cast", "toolbox", u"/opt/res/d\u00e9j\u00e0.json", 3, 9, Severity::warning,
     " [warning]: Invalid value: bad_cast\nResourceName: toolbox\nLine: 3\nColumn: 9\nFile: "
     "/opt/res/d\u00e9j\u00e0.json",
     R"({"severity": "warning", "description": "Invalid value: ", "exception": "bad_cast",
         "resourceName": "toolbox", "lineNumber": "3", "columnNumber": "9",
         "filePath": "/opt/res/d\u00e9j\u00e0.json"})"},
    {"severity outside the table", "x", "", "", u"", 0, 0, static_cast<Severity>(3), " []: x",
     R"({"severity": "", "description": "x"})"},
};

LogInfo build(const LogCase& c) {
  LogInfo::Builder builder;
  builder.setDescription(c.description)
      .setException(c.exception)
      .setResourceName(c.resourceName)
      .setLineNumber(c.line)
      .setColumnNumber(c.column)
      .setSeverity(c.severity);
  // An empty path is not passed on, so those rows test the path a builder starts with.
  if (!c.filePath.empty()) builder.setFilePath(fl::filesystem::upath(c.filePath));
  return builder.build();
}

TEST(LogInfoTest, TextAndJsonForms) {
  for (const LogCase& c : kLogCases) {
    SCOPED_TRACE(c.label);
    const LogInfo entry = build(c);
    // The expected timestamp is read from the entry itself, so a second that ticks over during the
    // test cannot make it fail.
    const std::string timestamp = boost::posix_time::to_simple_string(entry.getTimestamp());
    EXPECT_EQ(entry.toString(), timestamp + c.textAfterTimestamp);

    Json::Value expected = parseDocument(c.documentWithoutTimestamp);
    expected["timestamp"] = timestamp;
    EXPECT_EQ(toDocument(entry.toJson()), expected);
  }
}

// The clock is read before and after construction and the stamp has to lie between the two
// readings. Both ends are included because whole-second readings are often all equal.
TEST(LogInfoTest, DefaultEntryIsAnErrorStampedNowInWholeSeconds) {
  const boost::posix_time::ptime before = boost::posix_time::second_clock::local_time();
  const LogInfo entry;
  const boost::posix_time::ptime after = boost::posix_time::second_clock::local_time();
  EXPECT_EQ(entry.getSeverity(), Severity::error);
  EXPECT_EQ(entry.getLineNumber(), 0u);
  EXPECT_TRUE(entry.getFilePath().empty());
  EXPECT_LE(before, entry.getTimestamp());
  EXPECT_LE(entry.getTimestamp(), after);
  EXPECT_EQ(entry.getTimestamp().time_of_day().fractional_seconds(), 0);
  // to_simple_string appends fractional digits when there are any, and regex_match has to cover
  // the whole text, so only a whole-second stamp fits the pattern.
  EXPECT_TRUE(std::regex_match(boost::posix_time::to_simple_string(entry.getTimestamp()),
                               std::regex(R"(\d{4}-[A-Z][a-z]{2}-\d{2} \d{2}:\d{2}:\d{2})")));
}

// Entries from the same row must be equal although their timestamps differ. The two copies of row
// 3 then change one field each, so an inequality can come from that field alone.
TEST(LogInfoTest, EqualityIgnoresOnlyTheTimestamp) {
  const LogInfo first = build(kLogCases[3]);
  LogInfo later = build(kLogCases[3]);
  // Entries are stamped in whole seconds: wait for the next one.
  while (later.getTimestamp() == first.getTimestamp()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The stamp of an existing entry does not move, so each round builds a new one; the loop ends
    // after about a second at most.
    later = build(kLogCases[3]);
  }
  EXPECT_EQ(first, later);

  LogCase otherPath = kLogCases[3];
  otherPath.filePath = u"/opt/res/other.json";
  EXPECT_FALSE(first == build(otherPath));
  LogCase otherException = kLogCases[3];
  otherException.exception = "";
  EXPECT_FALSE(first == build(otherException));
}

// An entry is independent of the builder that made it: the resource name set after the first build
// must not reach the first entry, while the description set before it carries over to the second.
// Both are expected to bear the same timestamp.
TEST(LogInfoTest, BuilderStaysUsableAfterBuild) {
  LogInfo::Builder builder;
  const LogInfo first = builder.setDescription("one").build();
  const LogInfo second = builder.setResourceName("res").build();
  EXPECT_EQ(first.getResourceName(), "");
  EXPECT_EQ(second.getDescription(), "one");
  EXPECT_EQ(second.getResourceName(), "res");
  EXPECT_EQ(first.getTimestamp(), second.getTimestamp());
}

TEST(ValidationExceptionTest, CarriesMessageAndDetails) {
  const ValidationException empty("nothing to report", {});
  EXPECT_STREQ(empty.what(), "nothing to report");
  EXPECT_TRUE(empty.getDetails().empty());

  const std::vector<LogInfo> details{build(kLogCases[1]), build(kLogCases[3])};
  // Catching by the base class shows that a general handler can still reach the details. The
  // dynamic_cast to a reference would throw std::bad_cast if the object were not a
  // ValidationException.
  try {
    throw ValidationException("Validation failed", details);
  } catch (const std::runtime_error& e) {
    const auto& validation = dynamic_cast<const ValidationException&>(e);
    EXPECT_STREQ(validation.what(), "Validation failed");
    EXPECT_EQ(validation.getDetails(), details);
  }
}

}  // namespace
}  // namespace hookpoints
