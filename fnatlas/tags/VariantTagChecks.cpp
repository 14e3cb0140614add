/*
 * Handles the tags of a builtin variant whose use depends on more than the tag's own value. Each
 * handler first lets the tag lookup validate occurrences and arguments, then checks where the tag
 * stands, and stores the result last. Capabilities and feature control go into the dominant type,
 * the warning flag into the signature, and the elementwise flag into the variant. Handlers that
 * find no tag leave the stored values as they were.
 */
#include "fnatlas/tags/VariantTagChecks.h"

#include <clang/AST/ASTContext.h>
#include <clang/AST/Decl.h>

#include <regex>
#include <string>

#include "fnatlas/base/Options.h"
#include "fnatlas/base/ReportError.h"
#include "fnatlas/records/BuiltinDominantType.h"
#include "fnatlas/records/Records.h"
#include "fnatlas/tags/TagLookup.h"
#include "fnatlas/tags/TagUsageReports.h"
#include "fnatlas/tags/TagVocabulary.h"
#include "fnatlas/tags/ValidatePattern.h"
#include "fnatlas/tags/ValidateString.h"
#include "fnatlas/tags/VariantCheckContext.h"
#include "fnatlas/tags/detail/OptionalTag.h"
#include "fnatlas/types/ForwardDeclaration.h"

namespace fnatlas {

void handleCapabilityTag(const VariantCheckContext& context) {
  // Without the tag there is nothing to validate: the pattern is compiled only once a scan meets the tag, since
  // compiling it costs about as much as all the other checks of a variant. Copies of it share its automaton.
  if (!context.tags.contains("qvCapability")) {
    return;
  }
  // The validator matches the whole argument, so "Capability::Foo" and
  // "capabilities::Capability::Foo" pass, but "Capability::" fails for want of a name and
  // "Capability::Foo()" for its parentheses.
  static const std::regex kCapabilityPattern(R"(^(capabilities::)?Capability::\w+)");
  // The tag may occur any number of times, each with exactly one argument, which is why front()
  // can be read in the loop without a check.
  const ParsedTagRange occurrences =
      getTagEntries(*context.function, context.tags, "qvCapability", {0, kUnbounded}, {1, 1}, isEmptyText,
                    ValidatePattern(kCapabilityPattern, "qvCapability arguments must begin with Capability::\n"));
  for (auto it = occurrences.first; it != occurrences.second; ++it) {
    if (!isExperimentalEnabled()) {
      checkTagOnlyOnDefaultBuiltin(context, "qvCapability", occurrences);
    }
    context.dominantType.requiredCapabilities.insert(it->second.arguments.front());
  }
}

void handleDoesNotRaiseWarningsTag(const VariantCheckContext& context) {
  if (const DoxygenTagEntry* tag = detail::readOptionalTag(*context.function, context.tags, "qvDoesNotRaiseWarnings",
                                                           ValidateString(BooleanTagValues()))) {
    // The tag states the opposite of the flag, so "false" becomes true here. The comparison is
    // exact because the validator is case-sensitive.
    context.signature->setMayRaiseWarnings(tag->arguments.front() == "false");
  }
}

void handleIsElementWiseTag(const VariantCheckContext& context) {
  const DoxygenTagEntry* tag =
      detail::readOptionalTag(*context.function, context.tags, "qvIsElementWise", ValidateString(BooleanTagValues()));
  if (tag == nullptr) {
    return;
  }
  const clang::SourceManager& sourceManager = context.function->getASTContext().getSourceManager();
  // The context can also carry the signature of an indexing function; the result is null when
  // there is no builtin variant to mark.
  BuiltinVariant* variant = asBuiltinVariant(context.signature);
  if (variant == nullptr || variant->isLegacyBuiltin) {
    reportError(WRONG_TAG_USAGE, "qvIsElementWise",
                "qvIsElementWise can only be used in non-default BuiltinFunction instances.",
                qv_libtooling::SourceLocation(context.function->getLocation(), sourceManager));
  }
  // An explicit "false" is stored before the signature checks, so it is accepted for any number of
  // inputs and outputs and without experimental features.
  if (tag->arguments.front() == "false") {
    variant->isElementWise = false;
    return;
  }
  const qv_libtooling::SourceLocation start(context.function->getBeginLoc(), sourceManager);
  // An absent argument list counts as zero inputs and therefore fails the range check below.
  const std::size_t argumentCount = variant->args ? variant->args->size() : 0;
  const std::size_t flagCount = variant->flags.size();
  // args includes the flags, so their number shifts both limits: with 2 flags, 3 or 4 arguments
  // pass, while 2 or 5 are refused. Adding to flagCount rather than subtracting it avoids unsigned
  // wrap-around when there are fewer arguments than flags.
  if (argumentCount < flagCount + 1 || argumentCount > flagCount + 2) {
    reportError(UNSUPPORTED_SIGNATURE_TYPE, "qvIsElementWise",
                "elementwise functions must have 1 or 2 input arguments (excluding FlagInput arguments.)", start);
  }
  if (!variant->returnTypes || variant->returnTypes->size() != 1) {
    reportError(UNSUPPORTED_SIGNATURE_TYPE, "qvIsElementWise", "elementwise functions must have exactly 1 output.",
                start);
  }
  if (!isExperimentalEnabled()) {
    reportError(UNDER_DEVELOPMENT, "qvIsElementWise", "elementwise variants are still experimental.", start);
  }
  variant->isElementWise = true;
}

void handleFeatureControlTag(const VariantCheckContext& context, Records& records, const Options& /*options*/) {
  const ParsedTagRange occurrences = getTagEntries(*context.function, context.tags, "qvFeatureControl", {0, 1}, {1, 1},
                                                   isEmptyText, ValidateString({}));
  // At most one occurrence is allowed, so past this test the first entry is the only one.
  if (occurrences.first == occurrences.second) {
    return;
  }
  const DoxygenTagEntry& tag = occurrences.first->second;
  checkTagOnlyOnDefaultBuiltin(context, "qvFeatureControl", occurrences);
  if (context.dominantType.getTypeName() != ":all:") {
    reportError(WRONG_TAG_USAGE, "qvFeatureControl",
                "Currently, only DominantClass ':all:' can be used with '" + tag.name + "'.", tag.location);
  }
  // The empty set given to ValidateString accepts everything, so the feature text is stored just
  // as it was written.
  context.dominantType.featureControl = tag.arguments.front();
  records.usesFeatureControl = true;
}

}  // namespace fnatlas
