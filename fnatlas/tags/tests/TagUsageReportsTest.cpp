/*
 * Checks three reports about where a tag may be used: only on a default builtin, only with -1 on a
 * namespace function, and only in experimental mode. commentWith builds tag entries by hand with
 * known locations, so no source is parsed. ContextFixture keeps the data from which a check
 * context is assembled, and a test changes those fields before it asks for the context. The tests
 * pair calls that must return quietly with calls that must end in a fatal error, whose full text
 * is compared.
 */
#include "fnatlas/tags/TagUsageReports.h"

#include <gtest/gtest.h>

#include "fnatlas/base/Options.h"
#include "fnatlas/records/BuiltinDominantType.h"
#include "fnatlas/tags/VariantCheckContext.h"
#include "fnatlas/testing/RecordTestSupport.h"

namespace fnatlas {
namespace {

using qv_libtooling::SourceLocation;
using testing::expectFatal;
using testing::ExperimentalScope;

ParsedDoxygenComment commentWith(const std::string& tag, std::vector<std::vector<std::string>> occurrences) {
  ParsedDoxygenComment comment;
  unsigned line = 10;
  for (auto& arguments : occurrences) {
    comment.emplace(tag, DoxygenTagEntry{tag, std::move(arguments), "", SourceLocation("f.cpp", line++, 4)});
  }
  return comment;
}

/// A check context over one signature of one dominant type.
struct ContextFixture {
  // The signature is borrowed, not owned: it must outlive the fixture, as the local variants in
  // the tests do.
  explicit ContextFixture(BuiltinSignature* signature) : signature(signature) {}

  // The first field stays null, so a check tested through this fixture must get by without it.
  VariantCheckContext context() {
    return VariantCheckContext{nullptr, comment, signature, dominantType, templateArguments, options};
  }

  ParsedDoxygenComment comment;
  BuiltinSignature* signature;
  BuiltinDominantType dominantType;
  std::vector<std::string> templateArguments;
  Options options;
};

TEST(TagUsageReports, TagOnlyOnDefault) {
  const ParsedDoxygenComment comment = commentWith("qvNargin", {{"1"}});
  // This report takes neither a context nor a condition: calling it is already fatal. The tag
  // shows up twice in the text because the message itself repeats it after the prefix.
  expectFatal([&] { reportTagOnlyOnDefaultBuiltin("qvNargin", comment.begin()->second); }, TAG_CAN_ONLY_ON_DEFAULT,
              "f.cpp(10): error TAG_CAN_ONLY_ON_DEFAULT:  qvNargin: qvNargin can only be used on default-4-arg builtin "
              "implementation.\nPlease remove it from the location reported.\n\n");
}

// Covers the combinations that matter: a legacy builtin may carry the tag, another variant may
// not, and without an occurrence there is nothing to report. A new BuiltinVariant counts as legacy
// until setIsLegacyBuiltin(false) is called.
TEST(TagUsageReports, CheckTagOnlyOnDefaultBuiltin) {
  BuiltinVariant legacy(SourceLocation("f.cpp", 1));
  BuiltinVariant other(SourceLocation("f.cpp", 2));
  other.setIsLegacyBuiltin(false);
  const ParsedDoxygenComment present = commentWith("qvDocumented", {{"true"}, {"false"}});
  const ParsedDoxygenComment absent;
  const ParsedTagRange none{absent.begin(), absent.end()};
  const ParsedTagRange some{present.begin(), present.end()};

  ContextFixture onLegacy(&legacy);
  checkTagOnlyOnDefaultBuiltin(onLegacy.context(), "qvDocumented", some);
  ContextFixture onOther(&other);
  checkTagOnlyOnDefaultBuiltin(onOther.context(), "qvDocumented", none);
  expectFatal([&] { checkTagOnlyOnDefaultBuiltin(onOther.context(), "qvDocumented", some); }, TAG_CAN_ONLY_ON_DEFAULT,
              "f.cpp(10): error TAG_CAN_ONLY_ON_DEFAULT:  qvDocumented: qvDocumented can only be used on "
              "default-4-arg builtin implementation.\nPlease remove it from the location reported.\n\n");

  // A signature that is not a BuiltinVariant has no legacy flag to ask for; the check must let it
  // pass even with the tag present.
  struct IndexingSignature : BuiltinSignature {
    using BuiltinSignature::BuiltinSignature;
    Json::Value toJson() const override { return {}; }
  } indexing(SourceLocation("f.cpp", 3));
  ContextFixture onIndexing(&indexing);
  checkTagOnlyOnDefaultBuiltin(onIndexing.context(), "qvDocumented", some);
}

TEST(TagUsageReports, NamespaceFunctionValueMustBeMinusOne) {
  BuiltinVariant variant(SourceLocation("f.cpp", 1));
  struct Case {
    std::string value;
    bool namespaceFunction;
    bool fatal;
  };
  // For a namespace function the value has to read as -1, with a leading space tolerated. Text
  // that is no number, or one too large for 64 bits such as 99999999999999999999, gives the same
  // error rather than one of its own. For a plain function the value is not judged here, so even
  // the oversized number passes.
  const Case cases[] = {
      {"-1", true, false}, {" -1", true, false},
      {"2", true, true},   {"0", true, true},
      {"abc", true, true}, {"99999999999999999999", true, true},
      {"2", false, false}, {"99999999999999999999", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value + (c.namespaceFunction ? " namespace" : " plain"));
    ContextFixture fixture(&variant);
    fixture.dominantType.isb2pkgfcn = c.namespaceFunction;
    const ParsedDoxygenComment comment = commentWith("qvNargin", {{c.value}, {"-1"}});
    const ParsedTagRange range{comment.begin(), comment.end()};
    if (!c.fatal) {
      checkNamespaceFunctionTagValue(fixture.context(), "qvNargin", range);
      continue;
    }
    expectFatal([&] { checkNamespaceFunctionTagValue(fixture.context(), "qvNargin", range); }, WRONG_TAG_USAGE,
                "f.cpp(10): error WRONG_TAG_USAGE:  qvNargin: This tag value can only be -1 for namespace "
                "functions.\nPlease remove qvNargin line from the location reported or change the value to -1.\n\n");
  }
  // An absent tag is fine on a namespace function too; the empty range has no first entry to read.
  ContextFixture fixture(&variant);
  fixture.dominantType.isb2pkgfcn = true;
  const ParsedDoxygenComment absent;
  checkNamespaceFunctionTagValue(fixture.context(), "qvNargout", {absent.begin(), absent.end()});
}

TEST(TagUsageReports, ExperimentalTag) {
  // One occurrence without arguments: the report depends on the tag being there, not on its
  // values.
  const ParsedDoxygenComment comment = commentWith("qvFeature", {{}});
  const ParsedTagRange some{comment.begin(), comment.end()};
  const ParsedTagRange none{comment.end(), comment.end()};
  {
    // The inner block ends this scope before the next one switches experimental mode off, so the
    // two settings never overlap.
    const ExperimentalScope experimental(true);
    reportExperimentalTag("qvFeature", some);
  }
  const ExperimentalScope experimental(false);
  // With the mode off, an empty range must still return quietly; only an actual occurrence is
  // fatal.
  reportExperimentalTag("qvFeature", none);
  expectFatal([&] { reportExperimentalTag("qvFeature", some); }, UNDER_DEVELOPMENT,
              "f.cpp(10): error UNDER_DEVELOPMENT:  qvFeature: This tag is under experimental tag, please contact "
              "corvid-desk for more information.\n");
}

}  // namespace
}  // namespace fnatlas
