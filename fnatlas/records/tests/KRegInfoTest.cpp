/*
 * Checks which fields of a KRegInfo decide its place in a set and how it is streamed as text.
 */
#include "fnatlas/records/KRegInfo.h"

#include <set>
#include <sstream>

#include <gtest/gtest.h>

namespace fnatlas {
namespace {

TEST(KRegInfoTest, SetKeepsTheFirstUseOfAName) {
  std::set<KRegInfo> registrations;
  registrations.insert(KRegInfo("pkg.b", PackageScope::Public, ""));
  registrations.insert(KRegInfo("pkg.a", PackageScope::Private, "feat"));
  // Scope and feature differ, but the name alone decides equality in the set, so this insert is
  // dropped and Private and "feat" stay.
  registrations.insert(KRegInfo("pkg.a", PackageScope::LegacyPath, "other"));
  ASSERT_EQ(registrations.size(), 2u);
  EXPECT_EQ(registrations.begin()->getName(), "pkg.a");
  EXPECT_EQ(registrations.begin()->getScope(), PackageScope::Private);
  EXPECT_EQ(registrations.begin()->getFeature(), "feat");
}

TEST(KRegInfoTest, PrintsNameScopeAndFeature) {
  std::ostringstream out;
  out << KRegInfo("pkg.f", PackageScope::NotProvided, "");
  EXPECT_EQ(out.str(), "[ Name : pkg.f, Scope : NotProvided,  Feature :  ]");
}

}  // namespace
}  // namespace fnatlas
