/*
 * Pins down how BuiltinVariant records behave as values: the return type fallback, the JSON dump,
 * the ordering and the cast from the base class. variantAt sets nothing but a location, so
 * whatever a test leaves alone shows the constructor's defaults. The ordering test and the set
 * test complement each other: one lists differences that put two records in order, the other lists
 * differences the comparison ignores, which therefore make a std::set drop the second record.
 */
#include "fnatlas/records/BuiltinVariant.h"

#include <set>

#include <gtest/gtest.h>

#include "fnatlas/testing/RecordTestSupport.h"

namespace fnatlas {
namespace {

using qv_libtooling::SourceLocation;
using testing::expectJson;
using testing::ExperimentalScope;

BuiltinVariant variantAt(unsigned line) { return BuiltinVariant(SourceLocation("impl.cpp", line)); }

TEST(BuiltinSignature, ReturnTypeIsVoidUntilTypesAreGiven) {
  BuiltinVariant variant = variantAt(1);
  EXPECT_EQ(variant.getReturnType(), "void");
  variant.setReturnTypes({});
  // An empty list is stored as a present value, so "known to return nothing" stays distinct from
  // "not known", although both read as "void".
  EXPECT_TRUE(variant.returnTypes.has_value());
  EXPECT_EQ(variant.getReturnType(), "void");
  variant.setReturnTypes({"double", "int"});
  // With several return types the first one counts: {"double", "int"} gives "double".
  EXPECT_EQ(variant.getReturnType(), "double");
}

TEST(BuiltinSignature, OrdersByForwardDeclarationOnly) {
  BuiltinVariant none = variantAt(1);
  BuiltinVariant a = variantAt(2);
  a.setFwdDeclaration("void a();");
  BuiltinVariant b = variantAt(3);
  b.setFwdDeclaration("void b();");
  // The references to the base select the comparison of BuiltinSignature. Comparing the variants
  // themselves would use their own ordering, which ignores the forward declaration.
  const BuiltinSignature& sNone = none;
  const BuiltinSignature& sA = a;
  const BuiltinSignature& sB = b;
  EXPECT_LT(sNone, sA);
  EXPECT_LT(sA, sB);
  EXPECT_GT(sB, sA);
  BuiltinVariant otherNone = variantAt(9);
  // Location and implementation name differ here, yet as signatures the two are equal because
  // neither has a forward declaration.
  otherNone.setFcnImpl("other");
  EXPECT_TRUE(sNone == static_cast<const BuiltinSignature&>(otherNone));
}

TEST(BuiltinVariant, DumpsOnlyImplementationAndSortedFlagsUnlessExperimental) {
  const ExperimentalScope experimental(false);
  expectJson(variantAt(3).toJson(), "{}");
  BuiltinVariant variant = variantAt(3);
  variant.setFcnImpl("ns::impl");
  // The dump sorts by flag text and drops the positions. Sorting by position would give zeta,
  // beta, Alpha instead.
  variant.setFlags({{0, "zeta"}, {4, "Alpha"}, {2, "beta"}});
  expectJson(variant.toJson(), R"({"fcnimpl": "ns::impl", "flags": ["Alpha", "beta", "zeta"]})");
}

TEST(BuiltinVariant, ExperimentalDumpAddsDebugData) {
  const ExperimentalScope experimental(true);
  // Three properties appear as true without having been set. The KORVEN and warnings properties
  // have no default, so they are left out until a setter is called.
  expectJson(variantAt(3).toJson(), R"({"-- debug data --": {
      "_isLegacyBuiltin_": true, "_location_": "impl.cpp:3",
      "_mayHaveSideEffects_": true, "_mayThrowErrors_": true}})");

  // Every value here is false or empty where possible, which shows that a key missing from the
  // dump means "unset" and not "false".
  BuiltinVariant full = variantAt(5);
  full.setArgs({});
  full.setReturnTypes({"double"});
  full.setFcnImpl("f");
  full.setFwdDeclaration("double f();");
  full.setMayCallKORVEN(false);
  full.setMayRaiseWarnings(false);
  full.setMayHaveSideEffects(false);
  full.setMayThrowErrors(false);
  full.setIsLegacyBuiltin(false);
  full.isElementWise = true;
  expectJson(full.toJson(), R"({"fcnimpl": "f", "-- debug data --": {
      "_args_": [], "_isLegacyBuiltin_": false, "_location_": "impl.cpp:5",
      "_mayCallKORVEN_": false, "_mayHaveSideEffects_": false, "_mayRaiseWarnings_": false,
      "_mayThrowErrors_": false, "_returnTypes_": ["double"], "_fwdDeclaration_": "double f();",
      "_isElementWise_": true}})");
}

TEST(BuiltinVariant, OrderingDecidesByFirstDifferingStep) {
  // Both records of a case start out differing in location only; each function then changes its
  // own record.
  struct Case {
    std::string name;
    std::function<void(BuiltinVariant&)> smaller;
    std::function<void(BuiltinVariant&)> larger;
  };
  const Case cases[] = {
      {"legacy before non-legacy", [](BuiltinVariant&) {}, [](BuiltinVariant& v) { v.setIsLegacyBuiltin(false); }},
      {"default-default first among legacy",
       [](BuiltinVariant& v) {
         // The name "z" alone would sort this record last, so the case passes only if
         // default-default is compared before the implementation name.
         v.isDefaultDefault = true;
         v.setFcnImpl("z");
       },
       [](BuiltinVariant& v) { v.setFcnImpl("a"); }},
      {"mayCallKORVEN empty before false", [](BuiltinVariant&) {},
       [](BuiltinVariant& v) { v.setMayCallKORVEN(false); }},
      {"mayCallKORVEN false before true", [](BuiltinVariant& v) { v.setMayCallKORVEN(false); },
       [](BuiltinVariant& v) { v.setMayCallKORVEN(true); }},
      {"mayRaiseWarnings decides before fcnimpl",
       [](BuiltinVariant& v) {
         // The names again point the other way, "z" against "a", to prove that warnings are
         // compared earlier.
         v.setMayRaiseWarnings(false);
         v.setFcnImpl("z");
       },
       [](BuiltinVariant& v) {
         v.setMayRaiseWarnings(true);
         v.setFcnImpl("a");
       }},
      {"fcnimpl by bytes", [](BuiltinVariant& v) { v.setFcnImpl("B"); }, [](BuiltinVariant& v) { v.setFcnImpl("a"); }},
      {"fewer args first whatever the texts", [](BuiltinVariant& v) { v.setArgs({"zzz"}); },
       [](BuiltinVariant& v) { v.setArgs({"a", "a"}); }},
      {"absent args before present", [](BuiltinVariant&) {}, [](BuiltinVariant& v) { v.setArgs({}); }},
      {"first differing arg", [](BuiltinVariant& v) { v.setArgs({"int", "a"}); },
       [](BuiltinVariant& v) { v.setArgs({"int", "b"}); }},
      {"fewer flags first",
       [](BuiltinVariant& v) {
         // Both records need arguments here, because flags are not compared while both argument
         // lists are absent. Position 5 and text "z" are larger than anything on the other side,
         // so only the count, one against two, can decide.
         v.setArgs({"int"});
         v.setFlags({{5, "z"}});
       },
       [](BuiltinVariant& v) {
         v.setArgs({"int"});
         v.setFlags({{0, "a"}, {1, "a"}});
       }},
      {"smaller flag text at equal index",
       [](BuiltinVariant& v) {
         v.setArgs({"int"});
         v.setFlags({{0, "a"}});
       },
       [](BuiltinVariant& v) {
         v.setArgs({"int"});
         v.setFlags({{0, "b"}});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuiltinVariant smaller = variantAt(1);
    BuiltinVariant larger = variantAt(2);
    c.smaller(smaller);
    c.larger(larger);
    // Both directions are checked, since a comparison that is true either way would break
    // std::set. Equality has to agree with the ordering too.
    EXPECT_TRUE(smaller < larger);
    EXPECT_FALSE(larger < smaller);
    EXPECT_NE(smaller, larger);
  }
}

TEST(BuiltinVariant, EquivalentVariantsAreOneSetElementAndTheFirstStays) {
  struct Case {
    std::string name;
    std::function<void(BuiltinVariant&)> change;
  };
  const Case cases[] = {
      {"location and return types", [](BuiltinVariant& v) { v.setReturnTypes({"double"}); }},
      {"side effects, throwing, forward declaration, element-wise",
       [](BuiltinVariant& v) {
         v.setMayHaveSideEffects(false);
         v.setMayThrowErrors(false);
         v.setFwdDeclaration("void f();");
         v.isElementWise = true;
         v.hasImplementationHeader = true;
       }},
      {"flags when both args are absent", [](BuiltinVariant& v) { v.setFlags({{0, "x"}}); }},
      {"default-default on a non-legacy variant",
       [](BuiltinVariant& v) {
         // Default-default is compared among legacy variants only, so setting it on a non-legacy
         // one changes nothing.
         v.setIsLegacyBuiltin(false);
         v.isDefaultDefault = true;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuiltinVariant first = variantAt(1);
    BuiltinVariant second = variantAt(2);
    c.change(second);
    // The change also made the second record non-legacy. Without the same step on the first, the
    // legacy comparison would already tell them apart.
    if (second.isDefaultDefault) {
      first.setIsLegacyBuiltin(false);
    }
    std::set<BuiltinVariant> variants = {first};
    // insert reports false when an equivalent element exists and leaves that element in place, so
    // the location is still that of the first record.
    EXPECT_FALSE(variants.insert(second).second);
    EXPECT_EQ(variants.begin()->location, first.location);
    EXPECT_EQ(first, second);
  }
}

TEST(BuiltinVariant, AsBuiltinVariantRecognisesOnlyVariants) {
  // A second kind of signature, so that a record which is not a variant can be passed through the
  // same base type.
  struct OtherSignature : BuiltinSignature {
    using BuiltinSignature::BuiltinSignature;
    Json::Value toJson() const override { return {}; }
  };
  BuiltinVariant variant = variantAt(1);
  OtherSignature other(SourceLocation("x.cpp", 1));
  BuiltinSignature* asBase = &variant;
  EXPECT_EQ(asBuiltinVariant(asBase), &variant);
  EXPECT_EQ(asBuiltinVariant(static_cast<const BuiltinSignature*>(asBase)), &variant);
  EXPECT_EQ(asBuiltinVariant(&other), nullptr);
  // The cast gives the null pointer a type, which a bare nullptr lacks.
  EXPECT_EQ(asBuiltinVariant(static_cast<BuiltinSignature*>(nullptr)), nullptr);
}

}  // namespace
}  // namespace fnatlas
