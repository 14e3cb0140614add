/*
 * Checks how PackageScope values are written as names and parsed back from text, including the
 * text that parsing refuses.
 */
#include "fnatlas/records/PackageScope.h"

#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

namespace fnatlas {
namespace {

TEST(PackageScope, PrintsNames) {
  const std::pair<PackageScope, std::string> cases[] = {
      {PackageScope::NotProvided, "NotProvided"},
      {PackageScope::Public, "Public"},
      {PackageScope::Private, "Private"},
      {PackageScope::LegacyPath, "LegacyPath"},
  };
  for (const auto& [scope, name] : cases) {
    std::ostringstream out;
    out << scope;
    EXPECT_EQ(out.str(), name);
    EXPECT_EQ(toString(scope), name);
  }
}

TEST(PackageScope, ParsesAnyLetterCaseAndRejectsEverythingElseWithTheText) {
  struct Case {
    std::string text;
    std::optional<PackageScope> expected;
  };
  // NotProvided can be printed but not parsed. Spaces are not trimmed, and \xC9 is a byte above
  // 0x7F, which is negative where char is signed, so a case conversion must cope with it.
  const Case cases[] = {
      {"Public", PackageScope::Public}, {"PRIVATE", PackageScope::Private}, {"legacyPath", PackageScope::LegacyPath},
      {"NotProvided", std::nullopt},    {"notprovided", std::nullopt},      {"", std::nullopt},
      {" Public", std::nullopt},        {"Public ", std::nullopt},          {"Pub\xC9lic", std::nullopt},
      {"Protected", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    if (c.expected) {
      EXPECT_EQ(parsePackageScope(c.text), *c.expected);
      continue;
    }
    try {
      parsePackageScope(c.text);
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& error) {
      // The exception carries the input unchanged, so the empty text yields an empty message.
      EXPECT_EQ(error.what(), c.text);
    }
  }
}

}  // namespace
}  // namespace fnatlas
