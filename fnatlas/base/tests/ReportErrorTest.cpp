/*
 * Tests how a fatal error becomes a line on standard error, an exit status and, in some runs, a
 * JSON record. Formatting is checked by direct calls. Reporting ends the process, so it runs in a
 * child whose exit code and standard error are compared afterwards. The JSON tests set the global
 * options inside that child and then read the document from a scratch folder.
 */
#include "fnatlas/base/ReportError.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <json/reader.h>

#include "fnatlas/base/Options.h"
#include "fnatlas/testing/ChildProcess.h"
#include "support/testing/ScratchFolder.h"

namespace fnatlas {
namespace {

using testing::runInChild;

// Casting from int also reaches values that no enumerator has, which printing must cope with.
std::string nameOf(int value) {
  std::ostringstream out;
  out << static_cast<ErrorCode>(value);
  return out.str();
}

TEST(ErrorCode, PrintsNamesAndRejectsUnassignedValues) {
  struct Case {
    int value;
    std::string name;
  };
  // The value 22 is a gap between the assigned 21 and 23, so a check of the lower and upper bounds
  // alone would not reject it; 0, 29 and -4 lie outside the range.
  const Case cases[] = {
      {1, "UNKNOWN_ERROR"},
      {3, "WRONG_TAG_USAGE"},
      {11, "SYSTEM_IO_ERROR"},
      {21, "WRONG_CLASS_REGISTRATION"},
      {23, "BUILTIN_NONCONST"},
      {28, "OZK_INDEXING_DUPLICATE_DEFAULT_OPERATION"},
      {0, "ERROR: unrecognized errorcode"},
      {22, "ERROR: unrecognized errorcode"},
      {29, "ERROR: unrecognized errorcode"},
      {-4, "ERROR: unrecognized errorcode"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(nameOf(c.value), c.name);
  }
}

TEST(FormatErrorMessage, PrefixDependsOnLocationAndTag) {
  struct Case {
    ErrorCode code;
    std::string tag;
    std::optional<qv_libtooling::SourceLocation> location;
    std::string expected;
  };
  // With a location the prefix is "file(line): error NAME:" and two spaces; without one it is
  // "Error NAME:" and one space. An empty tag drops its colon as well, and the column, 4 in the
  // first case, is not printed.
  const Case cases[] = {
      {WRONG_TAG_USAGE, "qvNargin", qv_libtooling::SourceLocation("src/a.cpp", 12, 4),
       "src/a.cpp(12): error WRONG_TAG_USAGE:  qvNargin: bad value\n"},
      {WRONG_TAG_USAGE, "", qv_libtooling::SourceLocation("src/a.cpp", 12),
       "src/a.cpp(12): error WRONG_TAG_USAGE:  bad value\n"},
      {SYSTEM_IO_ERROR, "qvX", std::nullopt, "Error SYSTEM_IO_ERROR: qvX: bad value\n"},
      {SYSTEM_IO_ERROR, "", std::nullopt, "Error SYSTEM_IO_ERROR: bad value\n"},
      {static_cast<ErrorCode>(22), "", std::nullopt, "Error ERROR: unrecognized errorcode: bad value\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(formatErrorMessage(c.code, c.tag, "bad value\n", c.location), c.expected);
  }
}

TEST(ReportError, PrintsTheLineAndExitsWithTheCodeWithoutJsonRecord) {
  struct Case {
    ErrorCode code;
    std::string tag;
    std::optional<qv_libtooling::SourceLocation> location;
    std::string expectedLine;
  };
  const Case cases[] = {
      {DUPLICATED_TAG, "qvModuleInitialize", qv_libtooling::SourceLocation("m.cpp", 7),
       "m.cpp(7): error DUPLICATED_TAG:  qvModuleInitialize: twice\n"},
      {INTERNAL_ERROR, "", std::nullopt, "Error INTERNAL_ERROR: twice\n"},
      {OZK_INDEXING_DUPLICATE_DEFAULT_OPERATION, "t", std::nullopt,
       "Error OZK_INDEXING_DUPLICATE_DEFAULT_OPERATION: t: twice\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expectedLine);
    // An exit handler that wrote something would show that exit handlers ran.
    const auto result = runInChild([&] {
      std::atexit([] { std::fputs("exit handler ran\n", stderr); });
      // The message has no line break here, yet the expected lines end in one: reporting adds it,
      // whereas the formatting test passes its own.
      reportError(c.code, c.tag, "twice", c.location);
    });
    // The numeric value of the code is the exit status, so renumbering the codes changes what
    // calling scripts see.
    EXPECT_EQ(result.exitCode, static_cast<int>(c.code));
    EXPECT_EQ(result.standardError, c.expectedLine);
  }
}

class ReportErrorJson : public ::testing::Test {
 protected:
  void TearDown() override { resetGlobalOptionsForTesting(); }

  static std::string readFile(const std::filesystem::path& path) { return support::testing::readText(path); }

  support::testing::ScratchFolder scratch_{"records_report"};
  // Bound to the path of scratch_, so scratch_ has to be declared first: members are initialised
  // in order of declaration.
  const std::filesystem::path& directory_ = scratch_.path();
};

TEST_F(ReportErrorJson, RecordOnlyUnderNoTerminateAndOnlyInTheJsonDocument) {
  const auto jsonPath = directory_ / "module.json";
  const auto generated = directory_ / "microservice_impl.cpp";
  // Plays the part of output that the run has already written, which the error record must not
  // truncate.
  std::ofstream(generated) << "already generated\n";
  struct Case {
    std::optional<std::string> noTerminate;
    ErrorCode code;
    std::string tag;
    std::optional<qv_libtooling::SourceLocation> location;
    std::string expectedLine;
    std::string expectedJson;
  };
  // An empty setting still counts as set, so the second and third cases expect a record; only
  // nullopt gives none. Without a location the record has no "filename" and no "line".
  const Case cases[] = {
      {"1", MISSING_DEFAULT_IMPLEMENTATION, "qvBuiltinFunction", qv_libtooling::SourceLocation("x/f.cpp", 40, 2),
       "x/f.cpp(40): error MISSING_DEFAULT_IMPLEMENTATION:  qvBuiltinFunction: none\n",
       R"({"causing_tag":"qvBuiltinFunction","ecode":"MISSING_DEFAULT_IMPLEMENTATION","filename":"x/f.cpp","line":40})"},
      {"", WRONG_PROG_COMMANDLINE, "", std::nullopt, "Error WRONG_PROG_COMMANDLINE: none\n",
       R"({"causing_tag":"","ecode":"WRONG_PROG_COMMANDLINE"})"},
      {"", static_cast<ErrorCode>(22), "", std::nullopt, "Error ERROR: unrecognized errorcode: none\n",
       R"({"causing_tag":"","ecode":"ERROR: unrecognized errorcode"})"},
      {std::nullopt, INTERNAL_ERROR, "t", qv_libtooling::SourceLocation("x/f.cpp", 1),
       "x/f.cpp(1): error INTERNAL_ERROR:  t: none\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expectedLine);
    // A document left by the previous case could pass for a new record and would break the last
    // case, which expects no file.
    std::filesystem::remove(jsonPath);
    const auto result = runInChild(
        [&] {
          Options options;
          options.jsonPath = jsonPath.string();
          // Naming the output folder makes the test notice if writing the record opened the
          // generated sources too.
          options.outputDirectory = directory_.string();
          setGlobalOptions(options);
          reportError(c.code, c.tag, "none", c.location);
        },
        c.noTerminate);
    EXPECT_EQ(result.exitCode, static_cast<int>(c.code));
    EXPECT_EQ(result.standardError, c.expectedLine);
    if (c.expectedJson.empty()) {
      EXPECT_FALSE(std::filesystem::exists(jsonPath));
    } else {
      Json::Value written;
      Json::Value expected;
      // Parsed values are compared, so the layout and the key order of the written text do not
      // matter.
      std::istringstream(readFile(jsonPath)) >> written;
      std::istringstream(c.expectedJson) >> expected;
      EXPECT_EQ(written, expected) << readFile(jsonPath);
    }
    EXPECT_EQ(readFile(generated), "already generated\n");
    // Opening a full set of outputs would have created this fragment, so its absence shows that
    // only the document was opened.
    EXPECT_FALSE(std::filesystem::exists(directory_ / "generated_source.mk"));
  }
}

TEST_F(ReportErrorJson, FailureToCreateTheDocumentDoesNotReenterTheReporter) {
  const auto result = runInChild(
      [&] {
        Options options;
        // The folder "missing" is never created, so opening the document fails while the first
        // error is still being reported.
        options.jsonPath = (directory_ / "missing" / "module.json").string();
        setGlobalOptions(options);
        reportError(UNRECOGNIZED_TAG, "qvNargn", "unknown tag");
      },
      "yes");
  // The status stays that of the first error, although SYSTEM_IO_ERROR is raised after it.
  EXPECT_EQ(result.exitCode, static_cast<int>(UNRECOGNIZED_TAG));
  const std::string firstLine = "Error UNRECOGNIZED_TAG: qvNargn: unknown tag\n";
  // Ends the test on shorter output, for which the substr that takes the rest would throw.
  ASSERT_GE(result.standardError.size(), firstLine.size());
  EXPECT_EQ(result.standardError.substr(0, firstLine.size()), firstLine);
  // The nested SYSTEM_IO_ERROR is printed once, and nothing follows it.
  const std::string rest = result.standardError.substr(firstLine.size());
  // Searching backwards from position 0 can match only there, which makes this a test for a
  // prefix.
  EXPECT_EQ(rest.rfind("Error SYSTEM_IO_ERROR: ", 0), 0u) << rest;
  EXPECT_EQ(std::count(rest.begin(), rest.end(), '\n'), 1) << rest;
}

}  // namespace
}  // namespace fnatlas
