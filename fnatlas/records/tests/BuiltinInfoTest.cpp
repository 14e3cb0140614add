/*
 * Tests how a builtin's record gathers its dominant types, merges with a second record and is
 * written as JSON. Small builders supply records that differ in a few values. The merge tests are
 * tables: a case changes two fresh records, then checks either the merged result or the text of
 * the fatal error. A toolbox location or documented value set in one record alone survives, while
 * two that differ stop the merge.
 */
#include "fnatlas/records/BuiltinInfo.h"

#include <set>

#include <gtest/gtest.h>

#include "fnatlas/testing/RecordTestSupport.h"

namespace fnatlas {
namespace {

using qv_libtooling::SourceLocation;
using testing::expectFatal;
using testing::expectJson;
using testing::ExperimentalScope;

// Builds a record with exactly one variant. With the default line, records of one type differ only
// in the implementation name, so the tests that expect two variants show that a different name is
// enough to keep both.
BuiltinDominantType dominant(const std::string& type, const std::string& implementation, unsigned line = 1) {
  BuiltinDominantType record("mod", SourceLocation("f.cpp", 1), "foo", type);
  BuiltinVariant variant(SourceLocation("impl.cpp", line));
  variant.setFcnImpl(implementation);
  record.addVariant(variant);
  return record;
}

BuiltinInfo builtin(unsigned line, const std::string& name = "foo") { return BuiltinInfo(name, {"f.cpp", line}); }

std::set<std::string> keys(const BuiltinInfo& info) {
  std::set<std::string> result;
  for (const auto& [key, record] : info.getDominantTypes()) {
    result.insert(key);
  }
  return result;
}

TEST(BuiltinInfo, NamespaceFunctionFollowsTheNameAndSetOrdersByBytes) {
  EXPECT_TRUE(builtin(1, "pkg.foo").isNamespaceFunction);
  EXPECT_FALSE(builtin(1, "foo").isNamespaceFunction);
  // Ordering looks at the name, not the location. The third record is equivalent to the first and
  // is dropped, since std::set keeps the element already present. 'F' (0x46) sorts before 'f'
  // (0x66), so Foo comes first and the remaining foo is from f.cpp:1.
  const std::set<BuiltinInfo> builtins = {builtin(1, "foo"), builtin(2, "Foo"), builtin(3, "foo")};
  ASSERT_EQ(builtins.size(), 2u);
  EXPECT_EQ(builtins.begin()->getName(), "Foo");
  EXPECT_EQ(std::next(builtins.begin())->getLocation(), SourceLocation("f.cpp", 1));
}

TEST(BuiltinInfo, AddDominantTypeMergesRecordsOfOneClass) {
  const ExperimentalScope experimental(false);
  BuiltinInfo info = builtin(1);
  info.addDominantType(dominant("double", "a"));
  info.addDominantType(dominant("single", "b"));
  // Its type is already a key, so variant c joins variant a under double instead of adding a third
  // entry.
  BuiltinDominantType more = dominant("double", "c");
  info.addDominantType(more);
  EXPECT_EQ(keys(info), (std::set<std::string>{"double", "single"}));
  EXPECT_EQ(info.getDominantTypes().at("double").getVariants().size(), 2u);
}

TEST(BuiltinInfo, MergeKeepsFirstAndFillsGapsFromSecond) {
  const ExperimentalScope experimental(false);
  struct Case {
    std::string name;
    std::function<void(BuiltinInfo&, BuiltinInfo&)> prepare;
    std::function<void(const BuiltinInfo&)> check;
  };
  const Case cases[] = {
      {"toolbox location from second", [](auto&, auto& s) { s.setToolboxLocation("tb/x"); },
       [](const auto& m) { EXPECT_EQ(m.getToolboxLocation(), "tb/x"); }},
      {"toolbox location kept from first", [](auto& f, auto&) { f.setToolboxLocation("tb/x"); },
       [](const auto& m) { EXPECT_EQ(m.getToolboxLocation(), "tb/x"); }},
      {"documented from second", [](auto&, auto& s) { s.documented = true; },
       [](const auto& m) { EXPECT_EQ(m.documented, true); }},
      {"documented kept from first", [](auto& f, auto&) { f.documented = true; },
       [](const auto& m) { EXPECT_EQ(m.documented, true); }},
      {"dominant types of second when first has none",
       [](auto&, auto& s) {
         s.addDominantType(dominant("double", "a"));
         s.addDominantType(dominant("single", "b"));
       },
       [](const auto& m) { EXPECT_EQ(keys(m), (std::set<std::string>{"double", "single"})); }},
      {"shared class merged, others of both kept",
       [](auto& f, auto& s) {
         // Only double occurs in both records, so its variants a and b end up in one entry, while
         // char and single each come from one side.
         f.addDominantType(dominant("double", "a"));
         f.addDominantType(dominant("char", "c"));
         s.addDominantType(dominant("double", "b"));
         s.addDominantType(dominant("single", "d"));
       },
       [](const auto& m) {
         EXPECT_EQ(keys(m), (std::set<std::string>{"char", "double", "single"}));
         EXPECT_EQ(m.getDominantTypes().at("double").getVariants().size(), 2u);
       }},
      {"first's location and namespace flag stay", [](auto&, auto& s) { s.isNamespaceFunction = true; },
       [](const auto& m) {
         EXPECT_EQ(m.getLocation(), SourceLocation("f.cpp", 1));
         EXPECT_FALSE(m.isNamespaceFunction);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The two records are told apart by location, f.cpp:1 for the first and f.cpp:2 for the
    // second, which lets the last case see whose location was kept.
    BuiltinInfo first = builtin(1);
    BuiltinInfo second = builtin(2);
    c.prepare(first, second);
    c.check(BuiltinInfo::merge(first, second));
  }
}

TEST(BuiltinInfo, MergeConflictsAreInternalErrors) {
  struct Case {
    std::string name;
    std::function<void(BuiltinInfo&, BuiltinInfo&)> prepare;
    std::string expected;
  };
  const Case cases[] = {
      {"names", [](auto&, auto& s) { s.name = "bar"; },
       "f.cpp(1): error INTERNAL_ERROR:  qvBuiltinFunction: Attempted to merge multiple BuiltinInfo names: foo, bar "
       "defined at location: f.cpp:2\n"},
      {"toolbox locations",
       [](auto& f, auto& s) {
         f.setToolboxLocation("a");
         s.setToolboxLocation("b");
       },
       "f.cpp(1): error INTERNAL_ERROR:  qvToolboxLocation: Conflicting toolbox locations defined for foo on "
       "location:  f.cpp:2\n"},
      {"documented",
       [](auto& f, auto& s) {
         // An unset value gives way to the other record's, but an explicit false does not: true
         // against false is a conflict, although the dump prints false for an unset value too.
         f.documented = true;
         s.documented = false;
       },
       "f.cpp(1): error INTERNAL_ERROR:  qvDocumented: Conflicting isDocumented values defined for foo on location:  "
       "f.cpp:2\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuiltinInfo first = builtin(1);
    BuiltinInfo second = builtin(2);
    c.prepare(first, second);
    expectFatal([&] { BuiltinInfo::merge(first, second); }, INTERNAL_ERROR, c.expected);
  }
}

TEST(BuiltinInfo, Dump) {
  const ExperimentalScope experimental(false);
  expectJson(builtin(1).toJson(), R"({"dominant_types": null, "fcnname": "foo", "documented": false})");
  BuiltinInfo info = builtin(1);
  info.setToolboxLocation("toolbox/x");
  info.documented = true;
  // Added as single, then double, but the expected text lists double first. The guid joins
  // function name, type, module and the record's own location f.cpp:1, not the variant's
  // impl.cpp:1.
  info.addDominantType(dominant("single", "s"));
  info.addDominantType(dominant("double", "d"));
  expectJson(info.toJson(), R"({"dominant_types": [
      {"signatures": [{"fcnimpl": "d"}], "type": "double", "isb2pkgfcn": false, "guid": "foo;double;mod;f.cpp:1"},
      {"signatures": [{"fcnimpl": "s"}], "type": "single", "isb2pkgfcn": false, "guid": "foo;single;mod;f.cpp:1"}],
      "fcnname": "foo", "toolbox_location": "toolbox/x", "documented": true})");
}

}  // namespace
}  // namespace fnatlas
