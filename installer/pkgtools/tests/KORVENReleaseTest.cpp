#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "installer/pkgtools/KORVENRelease.h"
#include "installer/pkgtools/ReleaseException.h"
#include "installer/pkgtools/detail/InvalidUpdateLevelSyntax.h"
#include "qvi18n/i18n.h"
#include "qvinstall_telq/DiagnosticsData.h"

namespace install::kpm {
namespace {

using install::pkgtools::InvalidRelease;
using install::pkgtools::UnsupportedRelease;

std::string catalogLine(const resource_core::BaseMsgID& id) {
  return fl::i18n::ustring_to_utf8(fl::i18n::MessageCatalog::get_message(id)) + "\n";
}

std::string syntaxWarning(const std::string& release) {
  return catalogLine(::kpm::messages::InvalidUpdateLevelSyntax(release));
}

const std::string kUnsupportedWarning =
    catalogLine(resource_core::BaseMsgID("kpm:messages", "UnsupportedUpdateLevel", 0));

// Records what the parser hands to telemetry while the test runs.
class TelemetryCapture {
 public:
  TelemetryCapture()
      : m_previous(install::telq::setDiagnosticsSink(
            [this](const install::telq::DataKey& key, const foundation::json::Value& value) {
              EXPECT_EQ(key, install::telq::DataKey(install::telq::SessionDataKey{75}));
              m_values.push_back(value.as<std::string>());
            })) {}
  ~TelemetryCapture() { install::telq::setDiagnosticsSink(std::move(m_previous)); }

  const std::vector<std::string>& values() const { return m_values; }

 private:
  std::vector<std::string> m_values;
  install::telq::DiagnosticsSink m_previous;
};

struct ParsedRelease {
  KORVENRelease release;
  std::string warnings;
  std::vector<std::string> telemetry;
};

ParsedRelease parse(const std::string& text, bool validate) {
  TelemetryCapture telemetry;
  testing::internal::CaptureStderr();
  std::optional<KORVENRelease> release;
  try {
    release.emplace(text, validate);
  } catch (...) {
    testing::internal::GetCapturedStderr();
    throw;
  }
  return {*release, testing::internal::GetCapturedStderr(), telemetry.values()};
}

struct ValidCase {
  std::string text;
  int year;
  ReleaseSuffix suffix;
  std::optional<int> updateLevel;
  bool syntaxWarning;
};

TEST(KORVENRelease, ParsesReleaseTexts) {
  const ValidCase cases[] = {
      {"R2024a", 2024, ReleaseSuffix::a, std::nullopt, false},
      {"r2024a", 2024, ReleaseSuffix::a, std::nullopt, false},
      {"R2024A", 2024, ReleaseSuffix::a, std::nullopt, false},
      {"R2017b", 2017, ReleaseSuffix::b, std::nullopt, false},
      {"R2018a", 2018, ReleaseSuffix::a, std::nullopt, false},
      {"R9999b", 9999, ReleaseSuffix::b, std::nullopt, false},
      {"R2023bDefault", 2023, ReleaseSuffix::b, std::nullopt, false},
      {"R2023bLatest", 2023, ReleaseSuffix::b, std::nullopt, false},
      {"R2023bU5", 2023, ReleaseSuffix::b, 5, false},
      {"R2023bu5", 2023, ReleaseSuffix::b, 5, false},
      {"R2023bU05", 2023, ReleaseSuffix::b, 5, false},
      {"R2023bU 5", 2023, ReleaseSuffix::b, 5, false},
      {"R2023bU5abc", 2023, ReleaseSuffix::b, 5, false},
      {"R2023bU-1", 2023, ReleaseSuffix::b, -1, false},
      {"R2020aU3", 2020, ReleaseSuffix::a, 3, false},
      {"R2023bU", 2023, ReleaseSuffix::b, std::nullopt, true},
      {"R2023bUx", 2023, ReleaseSuffix::b, std::nullopt, true},
      {"R2023bU+", 2023, ReleaseSuffix::b, std::nullopt, true},
      {"R2023bU99999999999", 2023, ReleaseSuffix::b, std::nullopt, true},
      {"R2023bdefault", 2023, ReleaseSuffix::b, std::nullopt, true},
      {"R2023blatest", 2023, ReleaseSuffix::b, std::nullopt, true},
      {"R2023bX1", 2023, ReleaseSuffix::b, std::nullopt, true},
      {"R2023b U1", 2023, ReleaseSuffix::b, std::nullopt, true},
      {"R2023bX", 2023, ReleaseSuffix::b, std::nullopt, true},
  };
  for (const ValidCase& c : cases) {
    SCOPED_TRACE(c.text);
    const ParsedRelease parsed = parse(c.text, false);
    EXPECT_EQ(parsed.release.year(), c.year);
    EXPECT_EQ(parsed.release.suffix(), c.suffix);
    EXPECT_EQ(parsed.release.updateLevel(), c.updateLevel);
    EXPECT_EQ(parsed.warnings, c.syntaxWarning ? syntaxWarning("R" + std::to_string(c.year) + c.text[5]) : "");
    EXPECT_TRUE(parsed.telemetry.empty());
  }
}

TEST(KORVENRelease, SyntaxWarningNamesTheReleaseAsWritten) {
  EXPECT_EQ(parse("r2023BU", false).warnings, syntaxWarning("R2023B"));
  EXPECT_NE(syntaxWarning("R2023b").find("R2023b"), std::string::npos);
}

struct RefusedCase {
  std::string text;
  bool unsupported;
};

TEST(KORVENRelease, RefusesTextsWithTheirException) {
  const RefusedCase cases[] = {
      {"2024a", false},   {"R24a", false},       {"R0999b", false},     {"R2024c", false}, {"R2024", false},
      {" R2024a", false}, {"R2024aU1\n", false}, {"R2024a\rU1", false}, {"", false},       {"R2017a", true},
      {"R2016b", true},   {"R1999b", true},      {"R2016bU3", true},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      parse(c.text, false);
      ADD_FAILURE() << "accepted";
    } catch (const UnsupportedRelease& e) {
      EXPECT_TRUE(c.unsupported);
      EXPECT_STREQ(e.what(), "No candidate found for given KORVEN release");
      EXPECT_EQ(e.getRelease(), c.text);
    } catch (const InvalidRelease& e) {
      EXPECT_FALSE(c.unsupported);
      EXPECT_STREQ(e.what(), "Invalid KORVEN Release");
      EXPECT_EQ(e.getRelease(), c.text);
    }
  }
}

TEST(KORVENRelease, LongTailsAreReadWithoutExhaustingTheStack) {
  const std::string longTail(1'000'000, 'x');
  EXPECT_EQ(KORVENRelease("R2023bU5" + longTail).updateLevel(), 5);
  EXPECT_THROW(KORVENRelease("R2023bU5" + longTail + "\n"), InvalidRelease);
}

TEST(KORVENRelease, WarningsComeBeforeTheRefusal) {
  TelemetryCapture telemetry;
  testing::internal::CaptureStderr();
  EXPECT_THROW(KORVENRelease("R2016bX"), UnsupportedRelease);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), syntaxWarning("R2016b"));

  testing::internal::CaptureStderr();
  EXPECT_THROW(KORVENRelease("R2016bU3", true), UnsupportedRelease);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), kUnsupportedWarning);
  EXPECT_EQ(telemetry.values(), std::vector<std::string>{"3"});
}

struct ValidatingCase {
  std::string text;
  std::optional<int> updateLevel;
  bool unsupportedWarning;
  std::vector<std::string> telemetry;
};

TEST(KORVENRelease, ValidatingModeChecksAndRecordsTheUpdateLevel) {
  const ValidatingCase cases[] = {
      {"R2021aU2", std::nullopt, true, {"2"}},
      {"R2020bU1", std::nullopt, true, {"1"}},
      {"R2021bU2", 2, false, {"2"}},
      {"R2021BU2", 2, false, {"2"}},
      {"R2023bU05", 5, false, {"05"}},
      {"R2023b", std::nullopt, false, {}},
      {"R2023bLatest", std::nullopt, false, {}},
  };
  for (const ValidatingCase& c : cases) {
    SCOPED_TRACE(c.text);
    const ParsedRelease parsed = parse(c.text, true);
    EXPECT_EQ(parsed.release.updateLevel(), c.updateLevel);
    EXPECT_EQ(parsed.warnings, c.unsupportedWarning ? kUnsupportedWarning : "");
    EXPECT_EQ(parsed.telemetry, c.telemetry);
  }
  const ParsedRelease unreadable = parse("R2023bUx", true);
  EXPECT_EQ(unreadable.warnings, syntaxWarning("R2023b"));
  EXPECT_TRUE(unreadable.telemetry.empty());
}

TEST(KORVENRelease, FailingTelemetryIsAnsweredWithTheSyntaxWarning) {
  const install::telq::DiagnosticsSink previous = install::telq::setDiagnosticsSink(
      [](const install::telq::DataKey&, const foundation::json::Value&) { throw std::runtime_error("offline"); });
  testing::internal::CaptureStderr();
  const KORVENRelease supported("R2022aU4", true);
  const KORVENRelease unsupported("R2019bU4", true);
  const std::string warnings = testing::internal::GetCapturedStderr();
  install::telq::setDiagnosticsSink(previous);

  EXPECT_EQ(supported.updateLevel(), 4);
  EXPECT_EQ(unsupported.updateLevel(), std::nullopt);
  EXPECT_EQ(warnings, syntaxWarning("R2022a") + kUnsupportedWarning + syntaxWarning("R2019b"));
}

struct PrintCase {
  KORVENRelease release;
  std::string shortForm;
  std::string fullForm;
};

TEST(KORVENRelease, PrintsShortAndFullForms) {
  const PrintCase cases[] = {
      {KORVENRelease(2024, ReleaseSuffix::a), "R2024a", "R2024a"},
      {KORVENRelease(2023, ReleaseSuffix::b, 5), "R2023b", "R2023bU5"},
      {KORVENRelease(2023, ReleaseSuffix::b, 0), "R2023b", "R2023bU0"},
      {KORVENRelease(2023, ReleaseSuffix::b, -1), "R2023b", "R2023b"},
      {KORVENRelease(2023, ReleaseSuffix::b, -2), "R2023b", "R2023bU-2"},
      {KORVENRelease("r2023BU7"), "R2023b", "R2023bU7"},
      {KORVENRelease(2023, static_cast<ReleaseSuffix>(7)), "R2023b", "R2023b"},
  };
  for (const PrintCase& c : cases) {
    SCOPED_TRACE(c.fullForm);
    EXPECT_EQ(c.release.asString(), c.shortForm);
    EXPECT_EQ(c.release.asStringFullInfo(), c.fullForm);
  }
  EXPECT_EQ(KORVENRelease("r2023BU7").asUString(), u"R2023b");
}

TEST(KORVENRelease, ComparesYearSuffixAndUpdateLevel) {
  EXPECT_EQ(KORVENRelease("R2024aLatest"), KORVENRelease("R2024a"));
  EXPECT_NE(KORVENRelease("R2024aU0"), KORVENRelease("R2024a"));
  EXPECT_NE(KORVENRelease("R2024aU0"), KORVENRelease("R2024aLatest"));
  EXPECT_NE(KORVENRelease(2023, ReleaseSuffix::b, -1), KORVENRelease(2023, ReleaseSuffix::b));
  EXPECT_NE(KORVENRelease(2023, ReleaseSuffix::a), KORVENRelease(2023, ReleaseSuffix::b));
  EXPECT_NE(KORVENRelease(2023, ReleaseSuffix::a), KORVENRelease(2024, ReleaseSuffix::a));
  EXPECT_EQ(KORVENRelease("R2023bU5"), KORVENRelease(2023, ReleaseSuffix::b, 5));
}

TEST(KORVENRelease, RefusalsAreStandardExceptions) {
  EXPECT_THROW(KORVENRelease("R2024"), std::runtime_error);
  EXPECT_THROW(KORVENRelease("R2016b"), install::pkgtools::ReleaseException);
}

}  // namespace
}  // namespace install::kpm
