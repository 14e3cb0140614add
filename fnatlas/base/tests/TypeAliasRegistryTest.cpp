/*
 * Checks when two type names count as the same: equal text, a difference of only a leading "::",
 * or a link through a registered alias. Registered aliases outlast a single call, so the fixture
 * resets the registry after each test. Tables of name pairs run through one shared helper, while
 * the registration test compares the collected spellings directly.
 */
#include "fnatlas/base/TypeAliasRegistry.h"

#include <gtest/gtest.h>

namespace fnatlas {
namespace {

struct Case {
  std::string first, second;
  bool match;
};

// The relation is symmetric: every case is checked in both orders.
template <std::size_t N>
void expectMatches(const Case (&cases)[N]) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first + " vs " + c.second);
    EXPECT_EQ(typeNamesMatch(c.first, c.second), c.match);
    EXPECT_EQ(typeNamesMatch(c.second, c.first), c.match);
  }
}

class TypeAliasRegistryTest : public ::testing::Test {
 protected:
  void TearDown() override { resetTypeAliasRegistryForTesting(); }
  const qv_libtooling::SourceLocation here{"a.cpp", 1};
};

TEST_F(TypeAliasRegistryTest, ToggleGlobalScopePrefix) {
  EXPECT_EQ(toggleGlobalScopePrefix("::std::string"), "std::string");
  EXPECT_EQ(toggleGlobalScopePrefix("std::string"), "::std::string");
  EXPECT_EQ(toggleGlobalScopePrefix(""), "::");
  // A lone colon is not the prefix, so "::" is put in front of it instead of anything being
  // removed.
  EXPECT_EQ(toggleGlobalScopePrefix(":"), ":::");
  EXPECT_EQ(toggleGlobalScopePrefix("::"), "");
}

TEST_F(TypeAliasRegistryTest, MatchesWithoutAliases) {
  const Case cases[] = {
      {"", "", true},           {"", "::", true},        {"::std::string", "std::string", true},
      {"a::B", "::a::B", true}, {"a::B", "a::C", false}, {"::a::B", "::a::C", false},
  };
  expectMatches(cases);
}

TEST_F(TypeAliasRegistryTest, AliasesAreFollowedOneLevelDeep) {
  // The spellings of "A" stop at "B" and "::B"; the further step from "B" to "C" is not taken, so
  // "A" and "C" stay different.
  registerTypeAlias("A", "B", here);
  registerTypeAlias("B", "C", here);
  // One target is written with "::" and the other without, yet both names meet at "ns::Impl*". The
  // star is part of the text, so "ns::Impl" does not match.
  registerTypeAlias("ns::Handle", "::ns::Impl*", here);
  registerTypeAlias("ns::Other", "ns::Impl*", here);
  const Case cases[] = {
      {"A", "B", true},
      {"B", "C", true},
      {"A", "C", false},
      {"::A", "::B", true},
      {"ns::Handle", "ns::Impl*", true},
      {"::ns::Handle", "::ns::Impl*", true},
      {"ns::Handle", "ns::Other", true},  // two names of one spelling
      {"ns::Handle", "ns::Impl", false},
  };
  expectMatches(cases);
}

TEST_F(TypeAliasRegistryTest, RegistrationIgnoresEmptyTextsAndRepeats) {
  registerTypeAlias("", "int", here);
  registerTypeAlias("Empty", "", here);
  EXPECT_EQ(collectTypeNameForms("Empty"), (std::set<std::string>{"Empty", "::Empty"}));
  EXPECT_FALSE(typeNamesMatch("", "int"));

  registerTypeAlias("Count", "int", here);
  // The same pair from another location adds nothing: the set still holds name and target, each
  // with and without "::".
  registerTypeAlias("Count", "int", qv_libtooling::SourceLocation("b.cpp", 9));
  EXPECT_EQ(collectTypeNameForms("Count"), (std::set<std::string>{"Count", "::Count", "int", "::int"}));
  EXPECT_EQ(collectTypeNameForms("::Count"), collectTypeNameForms("Count"));
}

}  // namespace
}  // namespace fnatlas
