#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "fnatlas/base/DoxygenTagTable.h"
#include "fnatlas/base/ErrorCode.h"
#include "fnatlas/base/Options.h"
#include "fnatlas/records/Records.h"
#include "fnatlas/tags/BuiltinFunctionMatchCallback.h"
#include "fnatlas/testing/FatalError.h"
#include "fnatlas/testing/ParsedSource.h"
#include "fnatlas/testing/TaggedSource.h"

namespace fnatlas {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Collects the tags whose table entry has placement 1; the callback takes this set at
// construction. On a non-default implementation a tag such as qvNargin ends the run, or lands in
// doxygenTags once experimental features are on.
std::unordered_set<std::string> defaultOnlyTagNames() {
  std::unordered_set<std::string> names;
  for (const DoxygenTagInfo& tag : doxygenTagTable()) {
    if (tag.placement == 1) {
      names.insert(tag.name);
    }
  }
  return names;
}

// Returns the records by value. The parsed source is already destroyed when a test reads them, so
// nothing the callback stores may point into the AST.
Records scanBuiltins(const std::string& code, const testing::InMemoryHeaders& headers = {}) {
  testing::ParsedSource source(testing::kBuiltinPrelude + code, headers);
  Records records;
  Options options;
  options.moduleName = "demo";
  BuiltinFunctionMatchCallback callback(records, options, defaultOnlyTagNames());
  testing::runOnTaggedFunctions(source, "qvBuiltinFunction", callback);
  return records;
}

// Keeps the container's order, which the expectations rely on: a function tagged `plus` and then
// `add` yields "add", "plus".
std::vector<std::string> builtinNames(const Records& records) {
  std::vector<std::string> names;
  for (const BuiltinInfo& builtin : records.builtinInfos) {
    names.push_back(builtin.getName());
  }
  return names;
}

// Lists the keys of the dominant type map in map order. A function without a qvDominantClass tag
// has the single key ":all:".
std::vector<std::string> dominantClassNames(const BuiltinInfo& builtin) {
  std::vector<std::string> names;
  for (const auto& [name, dominantType] : builtin.getDominantTypes()) {
    names.push_back(name);
  }
  return names;
}

// These four parameters, with the void result that builtin() writes, form the default
// implementation. Another list, such as "(double x)", makes the function a non-default one, to
// which other tag rules apply.
constexpr const char* kDefaultSignature = "(int nlhs, kqArray* plhs[], int nrhs, const kqArray* prhs[])";

// `comment` must end with a newline, or the function would become part of its last comment line.
// The body is fixed to " {}", so text passed at the end of `signature` lands between the parameter
// list and the braces.
std::string builtin(const std::string& comment, const std::string& name = "plus",
                    const std::string& signature = kDefaultSignature) {
  return comment + "void " + name + signature + " {}\n";
}

// Tests that call setExperimentalEnabled(true) change state that outlives the fixture object.
// Resetting before the test gives it a known start, and resetting after it keeps the setting from
// reaching later tests.
class BuiltinFunctionMatchCallbackTest : public ::testing::Test {
 protected:
  void SetUp() override { resetGlobalOptionsForTesting(); }
  void TearDown() override { resetGlobalOptionsForTesting(); }
};

using BuiltinFunctionMatchCallbackDeathTest = BuiltinFunctionMatchCallbackTest;

TEST_F(BuiltinFunctionMatchCallbackTest, DefaultImplementationBecomesOneBuiltinWithOneVariant) {
  const Records records =
      scanBuiltins("namespace demo {\n" +
                   builtin("/// Adds.\n/// @qvBuiltinFunction plus\n/// @qvNargin 2\n/// @qvNargout 1\n") + "}\n");
  ASSERT_THAT(builtinNames(records), ElementsAre("plus"));
  const BuiltinInfo& plus = *records.builtinInfos.begin();
  // No qvDocumented tag is given: the value is derived from the builtin's name.
  EXPECT_EQ(plus.documented, true);
  ASSERT_THAT(dominantClassNames(plus), ElementsAre(":all:"));
  const BuiltinDominantType& all = plus.getDominantTypes().at(":all:");
  EXPECT_EQ(all.nargin, 2);
  EXPECT_EQ(all.nargout, 1);
  EXPECT_EQ(all.visibilityInPackage, PackageScope::NotProvided);
  EXPECT_EQ(all.getLocation().line, 7U);
  ASSERT_EQ(all.getVariants().size(), 1U);
  const BuiltinVariant& variant = *all.getVariants().begin();
  EXPECT_TRUE(variant.isLegacyBuiltin);
  EXPECT_EQ(variant.fcnimpl, "demo::plus");
  ASSERT_TRUE(variant.args.has_value());
  EXPECT_EQ(variant.args->size(), 4U);
  // A void result is stored as an empty list, not as "void".
  EXPECT_EQ(variant.returnTypes, std::vector<std::string>{});
  // The function is defined in the main source, so it gets a forward declaration; an
  // implementation from a header gets an include instead.
  EXPECT_TRUE(variant.fwdDeclaration.has_value());
  EXPECT_EQ(variant.mayThrowErrors, true);
  // Stays empty rather than false: the tag is absent, which is kept apart from a tag that says no.
  EXPECT_FALSE(variant.mayCallKORVEN.has_value());
  EXPECT_TRUE(records.namespaceFunctions.empty());
}

TEST_F(BuiltinFunctionMatchCallbackTest, EachBuiltinTagAndDominantClassGetsItsOwnRecord) {
  const Records twoNames = scanBuiltins(builtin("/// @qvBuiltinFunction plus\n/// @qvBuiltinFunction add\n"));
  EXPECT_THAT(builtinNames(twoNames), ElementsAre("add", "plus"));

  // `numerics` stands for ten classes, `double` among them, so naming `double` again adds no
  // eleventh key.
  const Records numerics = scanBuiltins(
      builtin("/// @qvBuiltinFunction plus\n/// @qvDominantClass numerics\n/// @qvDominantClass double\n"));
  const BuiltinInfo& plus = *numerics.builtinInfos.begin();
  EXPECT_THAT(dominantClassNames(plus), ElementsAre("double", "int16", "int32", "int64", "int8", "single", "uint16",
                                                    "uint32", "uint64", "uint8"));
  EXPECT_EQ(plus.getDominantTypes().at("int8").getLocation().line, 3U);
  EXPECT_EQ(plus.getDominantTypes().at("double").getLocation().line, 4U);
}

TEST_F(BuiltinFunctionMatchCallbackTest, TemplateParametersExpandToOneVariantPerCombination) {
  const testing::InMemoryHeaders headers{
      {"impl.h",
       "#pragma once\nclass kqArray;\n"
       "/// @qvBuiltinFunction convert\n/// @qvTParam T double\n/// @qvTParam T float\n"
       "/// @qvTParam U int\n/// @qvTParam U short\n/// @qvTParam U long\n"
       "template <class T, class U> T convert(U value) { return T(value); }\n"}};
  const Records records = scanBuiltins("#include \"impl.h\"\n", headers);
  ASSERT_THAT(builtinNames(records), ElementsAre("convert"));
  const BuiltinDominantType& all = records.builtinInfos.begin()->getDominantTypes().at(":all:");
  std::vector<std::string> implementations;
  for (const BuiltinVariant& variant : all.getVariants()) {
    implementations.push_back(variant.fcnimpl.value_or(""));
    EXPECT_FALSE(variant.isLegacyBuiltin);
    EXPECT_TRUE(variant.hasImplementationHeader);
    // The implementation is reached by including impl.h, so no forward declaration is made for it.
    EXPECT_FALSE(variant.fwdDeclaration.has_value());
  }
  // T has two values and U has three, and each pairing is a variant: 2 x 3 = 6.
  EXPECT_EQ(implementations.size(), 6U);
  EXPECT_THAT(records.additionalIncludes, ElementsAre(HasSubstr("impl.h")));
}

// The dot in `pkg.plus` makes it a namespace function. It is recorded twice over: by its full name
// in namespaceFunctions, and as a flag on the dominant type. Its scope is NotProvided because no
// qvVisibilityInPackage tag is present.
TEST_F(BuiltinFunctionMatchCallbackTest, NamespaceFunctionIsRegisteredPerDominantClass) {
  const Records records = scanBuiltins(builtin("/// @qvBuiltinFunction pkg.plus\n/// @qvNargin -1\n"));
  ASSERT_EQ(records.namespaceFunctions.size(), 1U);
  EXPECT_EQ(records.namespaceFunctions.begin()->getName(), "pkg.plus");
  EXPECT_EQ(records.namespaceFunctions.begin()->getScope(), PackageScope::NotProvided);
  EXPECT_TRUE(records.builtinInfos.begin()->getDominantTypes().at(":all:").isb2pkgfcn);
}

// The same source is fatal with experimental features off (see MisusedTagsEndTheRun). With them
// on, the tag is kept in doxygenTags, and `documented` stays empty because no default
// implementation has settled it.
TEST_F(BuiltinFunctionMatchCallbackTest, DefaultOnlyTagsOfNonDefaultImplementationsAreCollected) {
  setExperimentalEnabled(true);
  const Records records = scanBuiltins(builtin("/// @qvBuiltinFunction plus\n/// @qvNargin 1\n", "plus", "(double x)"));
  const BuiltinDominantType& all = records.builtinInfos.begin()->getDominantTypes().at(":all:");
  ASSERT_EQ(all.doxygenTags.size(), 1U);
  EXPECT_EQ(all.doxygenTags.begin()->name, "qvNargin");
  EXPECT_FALSE(records.builtinInfos.begin()->documented.has_value());
  // With experimental features the dominant type also holds a generated default implementation.
  const auto variant = std::find_if(all.getVariants().begin(), all.getVariants().end(),
                                    [](const BuiltinVariant& v) { return !v.isDefaultDefault; });
  // The search skips the generated variant, so the result does not depend on where it sorts. The
  // assertion must stop the test here, since the next lines dereference the iterator.
  ASSERT_NE(variant, all.getVariants().end());
  EXPECT_FALSE(variant->isLegacyBuiltin);
  EXPECT_EQ(variant->args, std::vector<std::string>{"double"});
}

// The tags are phrased as negatives and the fields as positives, so the value is inverted:
// `qvDoesNotCallKORVEN false` is stored as mayCallKORVEN true. Without the tag the optional stays
// empty. mayThrowErrors is a plain bool, because the signature answers that question either way.
TEST_F(BuiltinFunctionMatchCallbackTest, TagsSetTheVariantFlags) {
  struct Case {
    const char* tags;
    const char* qualifiers;
    std::optional<bool> mayCallKORVEN;
    std::optional<bool> mayRaiseWarnings;
    bool mayThrowErrors;
  };
  // The last two rows separate the sources of the throw answer: `noexcept(false)` is a
  // specification that still permits throwing, while the nothrow attribute rules it out without
  // any specification.
  const Case cases[] = {
      {"", "", std::nullopt, std::nullopt, true},
      {"/// @qvDoesNotCallKORVEN false\n/// @qvDoesNotRaiseWarnings false\n", "", true, true, true},
      {"/// @qvDoesNotCallKORVEN true\n/// @qvDoesNotRaiseWarnings true\n", " noexcept", false, false, false},
      {"", " noexcept(false)", std::nullopt, std::nullopt, true},
      {"", " __attribute__((nothrow))", std::nullopt, std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tags) + c.qualifiers);
    // The qualifier is appended to the parameter list, giving for example `void plus(...) noexcept
    // {}`.
    const Records records = scanBuiltins(builtin(std::string("/// @qvBuiltinFunction plus\n") + c.tags, "plus",
                                                 std::string(kDefaultSignature) + c.qualifiers));
    const BuiltinVariant& variant = *records.builtinInfos.begin()->getDominantTypes().at(":all:").getVariants().begin();
    EXPECT_EQ(variant.mayCallKORVEN, c.mayCallKORVEN);
    EXPECT_EQ(variant.mayRaiseWarnings, c.mayRaiseWarnings);
    EXPECT_EQ(variant.mayThrowErrors, c.mayThrowErrors);
  }
}

TEST_F(BuiltinFunctionMatchCallbackTest, ProductCallWithDoesNotCallKORVENTrueIsWarned) {
  ::testing::internal::CaptureStderr();
  // builtin() closes with " {}". Ending the signature in `void unused()` hands those braces to a
  // second function, so that `plus` can have a body that calls inCallFoo.
  const Records records = scanBuiltins("void inCallFoo() {}\n" +
                                       builtin("/// @qvBuiltinFunction plus\n/// @qvDoesNotCallKORVEN true\n", "plus",
                                               std::string(kDefaultSignature) + " { inCallFoo(); }\nvoid unused()"));
  // The comparison is exact, so any further output on stderr during the scan fails the test too.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "WARNING: plus appears to invoke KORVEN but has @qvDoesNotCallKORVEN true\n\n");
  // The warning leaves the record alone: the value given by the tag is stored even though the body
  // appears to contradict it.
  EXPECT_EQ(records.builtinInfos.begin()->getDominantTypes().at(":all:").getVariants().begin()->mayCallKORVEN, false);
}

TEST_F(BuiltinFunctionMatchCallbackTest, CapabilitiesFeatureControlAndToolboxLocationAreStored) {
  Records records = scanBuiltins(builtin(
      "/// @qvBuiltinFunction plus\n/// @qvCapability Capability::Gpu\n/// @qvCapability capabilities::Capability::Io\n"
      "/// @qvCapability Capability::Gpu\n/// @qvFeatureControl fastPlus\n/// @qvToolboxLocation toolbox/arith\n"
      "/// @qvDocumented false\n"));
  const BuiltinInfo& plus = *records.builtinInfos.begin();
  EXPECT_EQ(plus.getToolboxLocation(), "toolbox/arith");
  EXPECT_EQ(plus.documented, false);
  const BuiltinDominantType& all = plus.getDominantTypes().at(":all:");
  // Capability::Gpu is tagged twice and stored once. The longer spelling is accepted and kept as
  // written, not shortened to its last two parts.
  EXPECT_THAT(all.requiredCapabilities, ElementsAre("Capability::Gpu", "capabilities::Capability::Io"));
  EXPECT_EQ(all.featureControl, "fastPlus");
  // This flag belongs to the whole scan, not to one builtin: a single qvFeatureControl tag sets
  // it.
  EXPECT_TRUE(records.usesFeatureControl);
}

TEST_F(BuiltinFunctionMatchCallbackTest, DefaultDocumentedValueFollowsTheName) {
  // The C++ function is `plus` in each case; just the tagged name changes. A leading underscore
  // makes the default false, and so does `internal` as a middle part. As the first part, in
  // `internal.fn`, it does not.
  const struct {
    const char* name;
    bool documented;
  } cases[] = {{"_hidden", false}, {"pkg.internal.fn", false}, {"internal.fn", true}, {"plus", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Records records = scanBuiltins(builtin(std::string("/// @qvBuiltinFunction ") + c.name + "\n"));
    EXPECT_EQ(records.builtinInfos.begin()->documented, c.documented);
  }
}

TEST_F(BuiltinFunctionMatchCallbackTest, ExperimentalFeaturesAdmitTagsOnEveryVariant) {
  setExperimentalEnabled(true);
  // The function is written out because builtin() can only produce a void result, and
  // qvIsElementWise demands exactly one output beside its one or two inputs. With experimental
  // features off, several of these tags are fatal on such a non-default implementation,
  // qvToolboxLocation and qvDocumented for example.
  const Records records = scanBuiltins(
      "/// @qvBuiltinFunction plus\n/// @qvSignatureMatch RELAXED\n/// @qvVisibilityInPackage private\n"
      "/// @qvMultiQVZSuitable false\n/// @qvCapability Capability::Gpu\n/// @qvToolboxLocation tb/arith\n"
      "/// @qvDocumented false\n/// @qvIsElementWise true\n"
      "double plus(double x) { return x; }\n");
  const BuiltinInfo& plus = *records.builtinInfos.begin();
  EXPECT_EQ(plus.getToolboxLocation(), "tb/arith");
  EXPECT_EQ(plus.documented, false);
  const BuiltinDominantType& all = plus.getDominantTypes().at(":all:");
  EXPECT_EQ(all.signatureMatching, BuiltinDominantType::SignatureMatching::RELAXED);
  EXPECT_EQ(all.visibilityInPackage, PackageScope::Private);
  EXPECT_EQ(all.multiQVZSuitable, false);
  EXPECT_THAT(all.requiredCapabilities, ElementsAre("Capability::Gpu"));
  const auto variant = std::find_if(all.getVariants().begin(), all.getVariants().end(),
                                    [](const BuiltinVariant& v) { return !v.isDefaultDefault; });
  // As above, the generated default variant has to be passed over: the element-wise flag and the
  // return type belong to the tagged function.
  ASSERT_NE(variant, all.getVariants().end());
  EXPECT_TRUE(variant->isElementWise);
  EXPECT_EQ(variant->returnTypes, std::vector<std::string>{"double"});
}

// A header's template in an anonymous namespace is logged as not exported and as anonymous, then refused: including
// the header does not let the generated code name it.
TEST_F(BuiltinFunctionMatchCallbackDeathTest, NonLinkableImplementationsAreLoggedOnRequest) {
  // Both expectations below run this whole lambda, so the variable is set before either scan
  // starts.
  const auto scan = [] {
    setenv("LOG_NONLINKABLE_BUILTINS", "", 1);
    scanBuiltins("namespace {\ntemplate <class T> void unused();\n}\n#include \"impl.h\"\n",
                 {{"impl.h",
                   "#pragma once\nnamespace {\n/// @qvBuiltinFunction hidden\n/// @qvTParam T double\n"
                   "template <class T> T hidden(T x) { return x; }\n}\n"}});
  };
  EXPECT_FATAL_ERROR(scan(), MISSING_EXTERNAL_LINKAGE,
                     "(anonymous namespace)::hidden<double> is not an exported builtin.\n file: impl.h\n line: 5\n"
                     "The builtin (anonymous namespace)::hidden<double> is in an anonymous namespace.\n");
  EXPECT_FATAL_ERROR(scan(), MISSING_EXTERNAL_LINKAGE,
                     "impl.h(5): error MISSING_EXTERNAL_LINKAGE:  qvBuiltinFunction: Builtin function implementation "
                     "needs to be exported.\nPlease make sure the function ' (anonymous namespace)::hidden<double>' is "
                     "not in an anonymous namespace");
}

TEST_F(BuiltinFunctionMatchCallbackTest, ObjectClassesTakenByIntrusivePointerAreCollected) {
  const testing::InMemoryHeaders headers{
      {"intrusive_ptr.h", "#pragma once\nnamespace boost { template <class T> class intrusive_ptr { T* p; }; }\n"},
      {"ozk.h", "#pragma once\nnamespace CalderWyn::ozk { class OzkObject {}; }\n"},
      {"widget.h",
       "#pragma once\n#include \"ozk.h\"\nnamespace shapes { class Widget : public CalderWyn::ozk::OzkObject {}; }\n"},
      {"plain.h", "#pragma once\nnamespace shapes { class Plain {}; }\n"}};
  const Records records = scanBuiltins(
      "#include \"intrusive_ptr.h\"\n#include \"widget.h\"\n#include \"plain.h\"\n"
      "/// @qvBuiltinFunction use\nboost::intrusive_ptr<shapes::Plain> use(boost::intrusive_ptr<shapes::Widget> w) "
      "{ return {}; }\n",
      headers);
  // Just the headers that define the pointed-to classes are added. The pointer's own header and
  // ozk.h, reached through widget.h, are not.
  EXPECT_THAT(records.additionalIncludes, ElementsAre(HasSubstr("plain.h"), HasSubstr("widget.h")));
  // Plain's header is needed as well, but Plain does not derive from OzkObject, so Widget is the
  // one class listed.
  ASSERT_EQ(records.usedOzkObjectTypes.size(), 1U);
  EXPECT_THAT(*records.usedOzkObjectTypes.begin(), HasSubstr("Widget"));
}

// One scan expected to fail. `line` is the piece of output to find: it may leave out the file and
// line at the front, or stop before the message ends, as the qvSignatureMatch case does.
struct FatalCase {
  const char* name;
  std::string source;
  int code;
  std::string line;
};

// Experimental features are off here. The element-wise cases also pin the order of the checks:
// `()` and a void `plus(double x)` fail on their signature, and the well-formed `double
// plus(double x)` gets as far as UNDER_DEVELOPMENT.
TEST_F(BuiltinFunctionMatchCallbackDeathTest, MisusedTagsEndTheRun) {
  const FatalCase cases[] = {
      {"namespace function with a dominant class",
       builtin("/// @qvBuiltinFunction pkg.plus\n/// @qvDominantClass double\n"), WRONG_TAG_USAGE,
       "input.cc(4): error WRONG_TAG_USAGE:  qvDominantClass: Currently, namespace function can only specify "
       "qvDominantClass as :all:.\n"},
      {"default-only tag on a non-default implementation",
       builtin("/// @qvBuiltinFunction plus\n/// @qvNargin 1\n", "plus", "(double x)"), TAG_CAN_ONLY_ON_DEFAULT,
       "input.cc(3): error TAG_CAN_ONLY_ON_DEFAULT:  qvNargin: qvNargin can only be used on default-4-arg builtin "
       "implementation.\n"},
      {"not exported", "static " + builtin("/// @qvBuiltinFunction plus\n"), MISSING_EXTERNAL_LINKAGE,
       "error MISSING_EXTERNAL_LINKAGE:  qvBuiltinFunction: "},
      {"feature control on a numeric class",
       builtin("/// @qvBuiltinFunction plus\n/// @qvDominantClass double\n/// @qvFeatureControl f\n"), WRONG_TAG_USAGE,
       "input.cc(4): error WRONG_TAG_USAGE:  qvFeatureControl: Currently, only DominantClass ':all:' can be used "
       "with 'qvFeatureControl'.\n"},
      {"feature control with multi-QVZ suitability",
       builtin("/// @qvBuiltinFunction plus\n/// @qvFeatureControl f\n/// @qvMultiQVZSuitable true\n"), WRONG_TAG_USAGE,
       "input.cc(2): error WRONG_TAG_USAGE:  qvBuiltinFunction: Currently, feature controlled Builtins cannot be "
       "MultiQVZSuitable.\n"},
      {"element-wise on the default implementation",
       builtin("/// @qvBuiltinFunction plus\n/// @qvIsElementWise true\n"), WRONG_TAG_USAGE,
       "input.cc(4): error WRONG_TAG_USAGE:  qvIsElementWise: qvIsElementWise can only be used in non-default "
       "BuiltinFunction instances.\n"},
      {"element-wise without experimental features",
       "/// @qvBuiltinFunction plus\n/// @qvIsElementWise true\ndouble plus(double x) { return x; }\n",
       UNDER_DEVELOPMENT, "error UNDER_DEVELOPMENT:  qvIsElementWise: elementwise variants are still experimental.\n"},
      {"namespace function with a count other than -1", builtin("/// @qvBuiltinFunction pkg.plus\n/// @qvNargin 2\n"),
       WRONG_TAG_USAGE,
       "input.cc(3): error WRONG_TAG_USAGE:  qvNargin: This tag value can only be -1 for namespace functions.\n"},
      {"toolbox location of a namespace function",
       builtin("/// @qvBuiltinFunction pkg.plus\n/// @qvToolboxLocation tb\n"), WRONG_TAG_USAGE,
       "input.cc(3): error WRONG_TAG_USAGE:  qvToolboxLocation: This tag can only be empty string for namespace "
       "functions.\n"},
      {"visibility without experimental features",
       builtin("/// @qvBuiltinFunction plus\n/// @qvVisibilityInPackage private\n"), UNDER_DEVELOPMENT,
       "input.cc(3): error UNDER_DEVELOPMENT:  qvVisibilityInPackage: This tag is under experimental tag, please "
       "contact corvid-desk for more information.\n"},
      {"toolbox location on a non-default implementation",
       builtin("/// @qvBuiltinFunction plus\n/// @qvToolboxLocation tb\n", "plus", "(double x)"),
       TAG_CAN_ONLY_ON_DEFAULT,
       "input.cc(3): error TAG_CAN_ONLY_ON_DEFAULT:  qvToolboxLocation: This tag cannot be used in non "
       "default-4-arg builtin implementation.\n"},
      {"documented on a non-default implementation",
       builtin("/// @qvBuiltinFunction plus\n/// @qvDocumented true\n", "plus", "(double x)"), TAG_CAN_ONLY_ON_DEFAULT,
       "input.cc(3): error TAG_CAN_ONLY_ON_DEFAULT:  qvDocumented: qvDocumented can only be used on default-4-arg "
       "builtin implementation.\n"},
      {"signature match in lower case", builtin("/// @qvBuiltinFunction plus\n/// @qvSignatureMatch relaxed\n"),
       WRONG_TAG_USAGE,
       "input.cc(3): error WRONG_TAG_USAGE:  qvSignatureMatch: This doxygen tag contains unexpected "
       "value: 'relaxed'\n"},
      {"element-wise without one input",
       builtin("/// @qvBuiltinFunction plus\n/// @qvIsElementWise true\n", "plus", "()"), UNSUPPORTED_SIGNATURE_TYPE,
       "input.cc(4): error UNSUPPORTED_SIGNATURE_TYPE:  qvIsElementWise: elementwise functions must have 1 or 2 "
       "input arguments (excluding FlagInput arguments.)\n"},
      {"element-wise without an output",
       builtin("/// @qvBuiltinFunction plus\n/// @qvIsElementWise true\n", "plus", "(double x)"),
       UNSUPPORTED_SIGNATURE_TYPE,
       "input.cc(4): error UNSUPPORTED_SIGNATURE_TYPE:  qvIsElementWise: elementwise functions must have exactly 1 "
       "output.\n"},
      {"capability not starting with Capability::", builtin("/// @qvBuiltinFunction plus\n/// @qvCapability Gpu\n"),
       WRONG_TAG_USAGE,
       "input.cc(3): error WRONG_TAG_USAGE:  qvCapability: This doxygen tag contains unexpected value: 'Gpu'\n"},
  };
  for (const FatalCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FATAL_ERROR(scanBuiltins(c.source), c.code, c.line);
  }
}

// The match is exact: neither another case ("TRUE") nor a number is taken as a boolean. Four tags
// with three values each make twelve scans.
TEST_F(BuiltinFunctionMatchCallbackDeathTest, BooleanTagsTakeOnlyTrueOrFalse) {
  // Declared as std::string, not auto: the list holds string literals, which the + below could not
  // join.
  for (const std::string tag :
       {"qvDocumented", "qvMultiQVZSuitable", "qvDoesNotCallKORVEN", "qvDoesNotRaiseWarnings"}) {
    for (const std::string value : {"yes", "TRUE", "1"}) {
      SCOPED_TRACE(tag + " " + value);
      EXPECT_FATAL_ERROR(
          scanBuiltins(builtin("/// @qvBuiltinFunction plus\n/// @" + tag + " " + value + "\n")), WRONG_TAG_USAGE,
          "input.cc(3): error WRONG_TAG_USAGE:  " + tag + ": This doxygen tag contains unexpected value: '" + value +
              "'\nThe expected arguments are: \nfalse, true\n");
    }
  }
}

}  // namespace
}  // namespace fnatlas
