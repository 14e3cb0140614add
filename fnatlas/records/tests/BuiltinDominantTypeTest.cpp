/*
 * Pins down how a builtin's dominant type collects variants, merges with another record, reports
 * missing or duplicate defaults and prints itself as JSON. The helpers build records and variants
 * at fixed locations, so that whole messages can be compared. Several results depend on the
 * experimental switch, which an ExperimentalScope sets for its block; where a generated default
 * matters, the scope is opened before variants are added, because addVariant itself reacts to the
 * switch.
 */
#include "fnatlas/records/BuiltinDominantType.h"

#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "fnatlas/testing/RecordTestSupport.h"

namespace fnatlas {
namespace {

using qv_libtooling::SourceLocation;
using testing::expectFatal;
using testing::expectJson;
using testing::ExperimentalScope;
using SignatureMatching = BuiltinDominantType::SignatureMatching;

// Leaves the legacy flag as the constructor sets it, which makes the variant count as a default
// implementation. The name is built from the location, so ("d.cpp", 1) gives impl_d.cpp1 and two
// defaults at different places differ.
BuiltinVariant defaultVariant(const std::string& file, unsigned line) {
  BuiltinVariant variant(SourceLocation(file, line));
  variant.setFcnImpl("impl_" + file + std::to_string(line));
  return variant;
}

BuiltinVariant otherVariant(const std::string& name, unsigned line = 20) {
  BuiltinVariant variant(SourceLocation("impl.cpp", line));
  variant.setIsLegacyBuiltin(false);
  variant.setFcnImpl(name);
  variant.setArgs({"double"});
  return variant;
}

// The location given here ends up in the guid, foo.bar;double;mymod;src/f.cpp:10 for the default
// type, and not in getLocation().
BuiltinDominantType record(const std::string& type = "double") {
  return BuiltinDominantType("mymod", SourceLocation("src/f.cpp", 10), "foo.bar", type);
}

// Lists implementations in the iteration order of the variants, which need not be the order of
// insertion. A variant without an implementation yields an empty string, so it still takes a place
// in the list.
std::vector<std::string> implementations(const BuiltinDominantType& type) {
  std::vector<std::string> names;
  for (const BuiltinVariant& variant : type.getVariants()) {
    names.push_back(variant.fcnimpl.value_or(""));
  }
  return names;
}

// The implementation text of the default that addVariant generates, which tells it apart from
// registered variants in the lists below.
const std::string kDefaultDefault = "&::CalderWyn::builtin::fnatlas::errorReportDefaultImpl<Self>";

TEST(SimpleDoxygenTag, SameLineOrdersByNameIgnoringColumns) {
  std::set<SimpleDoxygenTag> tags = {
      {.name = "qvNargout", .location = {"a.cpp", 4, 3}}, {.name = "qvNargin", .location = {"a.cpp", 4, 9}},
      {.name = "qvNargin", .location = {"a.cpp", 4, 1}},  {.name = "qvDocumented", .location = {"a.cpp", 5, 1}},
      {.name = "qvZ", .location = {"a.cpp", 3, 1}},
  };
  std::vector<std::string> order;
  for (const SimpleDoxygenTag& tag : tags) {
    order.push_back(tag.name + "@" + std::to_string(tag.location.line));
  }
  EXPECT_EQ(order, (std::vector<std::string>{"qvZ@3", "qvNargin@4", "qvNargout@4", "qvDocumented@5"}));
  // The lookup gives no column and still matches. Column 9 shows that the tag listed first stayed
  // and the equivalent one at column 1 was dropped.
  EXPECT_EQ(tags.find({.name = "qvNargin", .location = {"a.cpp", 4}})->location.column, 9u);
}

TEST(BuiltinDominantType, GuidJoinsNamesAndLocationAndMakesItSafeForAStringLiteral) {
  struct Case {
    std::string builtin;
    std::string type;
    std::string module;
    SourceLocation location;
    std::string expected;
  };
  // The guid is builtin, type, module and file:line joined by semicolons. An empty module leaves
  // two semicolons side by side, backslashes turn into slashes, and quotes and newlines are
  // dropped because they would break a string literal.
  const Case cases[] = {
      {"foo.bar", "double", "mymod", {"src/f.cpp", 10}, "foo.bar;double;mymod;src/f.cpp:10"},
      {"f", ":all:", "", {"C:\\src\\f.cpp", 3}, "f;:all:;;C:/src/f.cpp:3"},
      {"q\"uote", "dou\"ble", "m\nod", {"a\"b.cpp", 1}, "quote;double;mod;ab.cpp:1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    const BuiltinDominantType type(c.module, c.location, c.builtin, c.type);
    EXPECT_EQ(type.guid, c.expected);
    // Only the guid is altered: in the third case the type name keeps its quote while the guid
    // holds plain double.
    EXPECT_EQ(type.getTypeName(), c.type);
    // The constructor's location is used for the guid alone; getLocation() stays empty until
    // updateLocation is called.
    EXPECT_EQ(type.getLocation(), SourceLocation());
  }
}

TEST(BuiltinDominantType, UpdateLocationKeepsTheGreatest) {
  BuiltinDominantType type = record();
  type.updateLocation({"b.cpp", 5});
  // The file name is compared before the line, so a.cpp:50 does not replace b.cpp:5, while b.cpp:6
  // below does.
  type.updateLocation({"a.cpp", 50});
  EXPECT_EQ(type.getLocation(), SourceLocation("b.cpp", 5));
  type.updateLocation({"b.cpp", 6});
  EXPECT_EQ(type.getLocation(), SourceLocation("b.cpp", 6));
}

TEST(BuiltinDominantType, ExperimentalDefaultDefaultRule) {
  const ExperimentalScope experimental(true);
  struct Case {
    std::string name;
    std::vector<BuiltinVariant> added;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"one non-default gets the generated default", {otherVariant("a")}, {kDefaultDefault, "a"}},
      {"a second non-default removes it", {otherVariant("a"), otherVariant("b")}, {"a", "b"}},
      {"a real default removes it", {otherVariant("a"), defaultVariant("d.cpp", 1)}, {"impl_d.cpp1", "a"}},
      {"a default alone stays alone", {defaultVariant("d.cpp", 1)}, {"impl_d.cpp1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuiltinDominantType type = record();
    // Variants go in one at a time because the rule is applied on each addition: after a the list
    // is generated default, a; adding b takes the generated default out again and leaves a, b.
    for (const BuiltinVariant& variant : c.added) {
      type.addVariant(variant);
    }
    EXPECT_EQ(implementations(type), c.expected);
  }
  BuiltinDominantType type = record();
  type.addVariant(otherVariant("a"));
  // Relies on the generated default coming first, as the first case above shows; otherwise the
  // expectations below would examine variant a.
  const BuiltinVariant& generated = *type.getVariants().begin();
  EXPECT_TRUE(generated.isDefaultDefault);
  EXPECT_TRUE(generated.isLegacyBuiltin);
  EXPECT_TRUE(generated.hasImplementationHeader);
  // This location is fixed and owes nothing to the record or to variant a, so messages that use it
  // point to the shared default.
  EXPECT_EQ(generated.location, SourceLocation("builtin/fnatlas/errorReportDefaultImpl.hpp", 31));
  EXPECT_EQ(generated.args,
            (std::vector<std::string>{"int", "matrix::unique_kqarray_ptr[]", "int", "kqArray const* const*"}));
  EXPECT_EQ(generated.mayCallKORVEN, false);
  EXPECT_EQ(generated.mayThrowErrors, true);
}

TEST(BuiltinDominantType, DefaultImplementationCheck) {
  // With the switch off addVariant generates no default, so a missing one stays visible to the
  // check.
  const ExperimentalScope experimental(false);
  BuiltinDominantType single = record();
  single.addVariant(defaultVariant("a.cpp", 1));
  single.addVariant(otherVariant("x"));
  // Exactly one default passes; the expectation is simply that the call returns.
  single.checkDefaultImplementation("foo.bar");

  BuiltinDominantType none = record();
  none.addVariant(otherVariant("x", 33));
  EXPECT_EQ(implementations(none), std::vector<std::string>{"x"});
  expectFatal([&] { none.checkDefaultImplementation("foo.bar"); }, MISSING_DEFAULT_IMPLEMENTATION,
              "impl.cpp(33): error MISSING_DEFAULT_IMPLEMENTATION:  qvBuiltinFunction: Builtin function 'foo.bar' "
              "doesn't have a default implementation for dominant class double\n\n");

  BuiltinDominantType untyped = record("");
  untyped.addVariant(otherVariant("x", 33));
  // With an empty type name the phrase about the dominant class drops out, and the message ends in
  // one newline instead of two.
  expectFatal([&] { untyped.checkDefaultImplementation("f"); }, MISSING_DEFAULT_IMPLEMENTATION,
              "impl.cpp(33): error MISSING_DEFAULT_IMPLEMENTATION:  qvBuiltinFunction: Builtin function 'f' "
              "doesn't have a default implementation \n");

  // B's location orders first; it is listed first and carries the report whatever the insertion order.
  BuiltinDominantType twice = record();
  BuiltinVariant a = defaultVariant("b.cpp", 7);
  // The names sort opposite to the locations: a_first_in_set is at b.cpp:7 and b_second_in_set at
  // a.cpp:9. Listing by implementation name would therefore put b.cpp first and fail the test.
  a.setFcnImpl("a_first_in_set");
  BuiltinVariant b = defaultVariant("a.cpp", 9);
  b.setFcnImpl("b_second_in_set");
  twice.addVariant(a);
  twice.addVariant(b);
  expectFatal([&] { twice.checkDefaultImplementation("foo.bar"); }, DUPLICATE_DEFAULT_IMPLEMENTATION,
              "a.cpp(9): error DUPLICATE_DEFAULT_IMPLEMENTATION:  qvBuiltinFunction: Builtin function 'foo.bar' has "
              "more than one default implementation for dominant class double in the following locations:\n"
              "a.cpp(9)\nb.cpp(7)\n\n");
}

TEST(BuiltinDominantType, MergeOfSettings) {
  const ExperimentalScope experimental(false);
  struct Case {
    std::string name;
    std::function<void(BuiltinDominantType&, BuiltinDominantType&)> prepare;
    std::function<void(const BuiltinDominantType&)> check;
  };
  // An unset setting takes the value of the other side, and equal values merge quietly. Two
  // different set values are an error and have their own test below.
  const Case cases[] = {
      {"nargin from second", [](auto&, auto& s) { s.setNargin(1); }, [](const auto& m) { EXPECT_EQ(m.nargin, 1); }},
      {"nargin kept from first", [](auto& f, auto&) { f.setNargin(1); }, [](const auto& m) { EXPECT_EQ(m.nargin, 1); }},
      {"equal values",
       [](auto& f, auto& s) {
         f.setShape("x");
         s.setShape("x");
       },
       [](const auto& m) { EXPECT_EQ(m.shape, "x"); }},
      {"NotProvided gives way to Public",
       [](auto& f, auto& s) {
         // NotProvided is the weakest scope that is set: it yields to Public here and to Private
         // in the next case, whichever side holds it, yet it still wins over an empty setting.
         f.visibilityInPackage = PackageScope::NotProvided;
         s.visibilityInPackage = PackageScope::Public;
       },
       [](const auto& m) { EXPECT_EQ(m.visibilityInPackage, PackageScope::Public); }},
      {"Private stays over NotProvided",
       [](auto& f, auto& s) {
         f.visibilityInPackage = PackageScope::Private;
         s.visibilityInPackage = PackageScope::NotProvided;
       },
       [](const auto& m) { EXPECT_EQ(m.visibilityInPackage, PackageScope::Private); }},
      {"NotProvided into empty", [](auto&, auto& s) { s.visibilityInPackage = PackageScope::NotProvided; },
       [](const auto& m) { EXPECT_EQ(m.visibilityInPackage, PackageScope::NotProvided); }},
      {"guid b then a gives a",
       [](auto& f, auto& s) {
         // Different guids are no conflict. The smaller one is taken, here from the second record,
         // so a simple preference for the first would fail.
         f.guid = "b";
         s.guid = "a";
       },
       [](const auto& m) { EXPECT_EQ(m.guid, "a"); }},
      {"empty first guid takes b",
       [](auto& f, auto& s) {
         // An empty guid sorts before b, so a plain minimum would choose it; it has to count as
         // absent instead.
         f.guid = "";
         s.guid = "b";
       },
       [](const auto& m) { EXPECT_EQ(m.guid, "b"); }},
      {"empty second guid keeps a",
       [](auto& f, auto& s) {
         f.guid = "a";
         s.guid = "";
       },
       [](const auto& m) { EXPECT_EQ(m.guid, "a"); }},
      {"type name, namespace flag, sets and location",
       [](auto& f, auto& s) {
         // These members combine without conflict: the empty type name is filled from the second
         // record, the flag set on one side survives, capabilities {b} and {a, b} unite to {a, b},
         // and the greater location b.cpp:1 remains.
         f.typeName = "";
         s.isb2pkgfcn = true;
         f.requiredCapabilities = {"b"};
         s.requiredCapabilities = {"a", "b"};
         s.addDoxygenTags({{.name = "qvNargin", .location = {"x.cpp", 1}}});
         f.updateLocation({"a.cpp", 1});
         s.updateLocation({"b.cpp", 1});
       },
       [](const auto& m) {
         EXPECT_EQ(m.typeName, "double");
         EXPECT_TRUE(m.isb2pkgfcn);
         EXPECT_EQ(m.requiredCapabilities, (std::set<std::string>{"a", "b"}));
         EXPECT_EQ(m.doxygenTags.size(), 1u);
         EXPECT_EQ(m.getLocation(), SourceLocation("b.cpp", 1));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both sides start as the same record, so the outcome depends only on what prepare changes.
    BuiltinDominantType first = record();
    BuiltinDominantType second = record();
    c.prepare(first, second);
    c.check(BuiltinDominantType::merge(first, second));
  }
}

TEST(BuiltinDominantType, MergeConflictNamesTheMemberAndListsVariantLocations) {
  const ExperimentalScope experimental(false);
  struct Case {
    std::string member;
    std::function<void(BuiltinDominantType&, BuiltinDominantType&)> prepare;
  };
  const Case cases[] = {
      {"nargin",
       [](auto& f, auto& s) {
         f.setNargin(1);
         s.setNargin(2);
       }},
      {"complex",
       [](auto& f, auto& s) {
         f.setComplex(true);
         s.setComplex(false);
       }},
      {"visibilityInPackage",
       [](auto& f, auto& s) {
         // Neither scope is NotProvided, so neither gives way and the merge fails.
         f.visibilityInPackage = PackageScope::Public;
         s.visibilityInPackage = PackageScope::Private;
       }},
      {"signatureMatching",
       [](auto& f, auto& s) {
         f.setSignatureMatching(SignatureMatching::STRICT);
         s.setSignatureMatching(SignatureMatching::RELAXED);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.member);
    BuiltinDominantType first = record();
    // The variants exist to give the message its places: it is headed by a.cpp(4) from the first
    // record and then lists the locations of both records, a.cpp:4 and impl.cpp:8.
    first.addVariant(defaultVariant("a.cpp", 4));
    BuiltinDominantType second = record();
    second.addVariant(otherVariant("x", 8));
    c.prepare(first, second);
    expectFatal([&] { BuiltinDominantType::merge(first, second); }, DUPLICATE_DEFAULT_IMPLEMENTATION,
                "a.cpp(4): error DUPLICATE_DEFAULT_IMPLEMENTATION:  qvBuiltinFunction: Conflicting values of default "
                "implementation: " +
                    c.member + "\n\na.cpp:4\nimpl.cpp:8\n");
  }
}

TEST(BuiltinDominantType, MergeWarnsAboutTheSameVariantAtTwoLocations) {
  const ExperimentalScope experimental(false);
  BuiltinDominantType first = record();
  first.addVariant(defaultVariant("a.cpp", 4));
  BuiltinDominantType second = record();
  BuiltinVariant moved = defaultVariant("a.cpp", 4);
  // Only the location is changed, so the implementation stays impl_a.cpp4 and the merge sees one
  // variant registered at two places.
  moved.location = {"b.cpp", 6};
  second.addVariant(moved);
  ::testing::internal::CaptureStderr();
  // The capture surrounds the merge alone, so the comparison of the whole error output covers this
  // one warning.
  const BuiltinDominantType merged = BuiltinDominantType::merge(first, second);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "Warning: duplicate function registrations\n     at: a.cpp:4\n    and: b.cpp:6\n\n");
  ASSERT_EQ(merged.getVariants().size(), 1u);
  // The duplicate is not fatal: one variant remains, with the location from the first record.
  EXPECT_EQ(merged.getVariants().begin()->location, SourceLocation("a.cpp", 4));
}

TEST(BuiltinDominantType, MergeDropsGeneratedDefaultsExceptBesideASingleImplementation) {
  BuiltinDominantType first = record();
  BuiltinDominantType second = record();
  {
    // The switch is on only while variants are added, so each record holds a generated default
    // beside its single implementation.
    const ExperimentalScope experimental(true);
    first.addVariant(otherVariant("a"));
    second.addVariant(otherVariant("b"));
  }
  // From here the switch is off, so whether a generated default stays is decided by merge from the
  // variants alone.
  const ExperimentalScope experimental(false);
  const BuiltinDominantType merged = BuiltinDominantType::merge(first, second);
  // The union holds two implementations, a and b, so the generated default goes, and the check
  // below then finds no default at all.
  EXPECT_EQ(implementations(merged), (std::vector<std::string>{"a", "b"}));
  expectFatal([&] { merged.checkDefaultImplementation("foo.bar"); }, MISSING_DEFAULT_IMPLEMENTATION,
              "impl.cpp(20): error MISSING_DEFAULT_IMPLEMENTATION:  qvBuiltinFunction: Builtin function 'foo.bar' "
              "doesn't have a default implementation for dominant class double\n\n");
  // Merging the record with itself leaves a as the single implementation, so the generated default
  // is kept.
  EXPECT_EQ(implementations(BuiltinDominantType::merge(first, first)),
            (std::vector<std::string>{kDefaultDefault, "a"}));
}

TEST(BuiltinDominantType, SignatureMatchingNames) {
  // A generic lambda, so that the plain enumeration and the optional each go through their own
  // stream operator.
  const auto printed = [](const auto& value) {
    std::ostringstream out;
    out << value;
    return out.str();
  };
  EXPECT_EQ(printed(SignatureMatching::STRICT),
            "CalderWyn::builtin::types::SignatureTolerance::STRICT_VARIANT_SIGNATURE");
  EXPECT_EQ(printed(std::optional(SignatureMatching::STRICT)),
            "CalderWyn::builtin::types::SignatureTolerance::STRICT_VARIANT_SIGNATURE");
  // An empty optional prints as the relaxed value, which makes relaxed matching the default in
  // generated text.
  EXPECT_EQ(printed(std::optional<SignatureMatching>()),
            "CalderWyn::builtin::types::SignatureTolerance::RELAXED_VARIANT_SIGNATURE");
  // No enumerator has the value 7; printing must throw instead of writing text that names no
  // tolerance.
  EXPECT_THROW(printed(static_cast<SignatureMatching>(7)), std::logic_error);
}

TEST(BuiltinDominantType, Dump) {
  BuiltinDominantType type = record();
  type.visibilityInPackage = PackageScope::NotProvided;
  // A registered default keeps addVariant from generating one, so this step gives the same result
  // whatever the switch is set to.
  type.addVariant(defaultVariant("a.cpp", 4));
  {
    const ExperimentalScope experimental(false);
    // NotProvided is set, yet the expected JSON has no visibilityInPackage; LegacyPath appears in
    // the second dump. With the switch off there is no debug section either.
    expectJson(type.toJson(), R"({"signatures": [{"fcnimpl": "impl_a.cpp4"}], "type": "double",
        "isb2pkgfcn": false, "guid": "foo.bar;double;mymod;src/f.cpp:10"})");
  }
  type.setNargin(-1);
  type.setNargout(2);
  type.setInheritable(false);
  type.multiQVZSuitable = true;
  type.featureControl = "feat";
  type.visibilityInPackage = PackageScope::LegacyPath;
  // Complex and shape are set although the JSON expected below names neither.
  type.setComplex(true);
  type.setShape("scalar");
  // Given as b, a but expected as a, b, because the set keeps them sorted.
  type.requiredCapabilities = {"b", "a"};
  const ExperimentalScope experimental(true);
  const std::string debugVariant =
      R"({"fcnimpl": "impl_a.cpp4", "-- debug data --": {"_isLegacyBuiltin_": true, "_location_": "a.cpp:4",
         "_mayHaveSideEffects_": true, "_mayThrowErrors_": true}})";
  expectJson(type.toJson(), R"({"signatures": [)" + debugVariant + R"(], "type": "double",
      "isb2pkgfcn": false, "guid": "foo.bar;double;mymod;src/f.cpp:10", "inheritable": false, "nargin": -1,
      "nargout": 2, "multiQVZSuitable": true, "featureControl": "feat", "visibilityInPackage": "LegacyPath",
      "-- debug data --": {"_requiredCapabilities_": ["a", "b"]}})");
  // Set only after the full comparison, since the matching joins the debug section once it has a
  // value.
  type.setSignatureMatching(SignatureMatching::STRICT);
  EXPECT_EQ(type.toJson()["-- debug data --"]["_signatureMatching_"].asString(),
            "CalderWyn::builtin::types::SignatureTolerance::STRICT_VARIANT_SIGNATURE");
  // A record without variants dumps an empty array, so readers find the signatures key either way.
  expectJson(record().toJson()["signatures"], "[]");
}

}  // namespace
}  // namespace fnatlas
