/*
 * Raises fatal errors for tags that are well formed but not allowed on the builtin at hand. The
 * functions that take a range return quietly when it is empty, so callers can pass a lookup result
 * without testing it. Where an error is raised, it points at the first occurrence.
 * checkTagOnlyOnDefaultBuiltin decides from the signature and leaves the report to
 * reportTagOnlyOnDefaultBuiltin, which fails unconditionally.
 */
#include "fnatlas/tags/TagUsageReports.h"

#include "fnatlas/base/Options.h"
#include "fnatlas/base/ReportError.h"
#include "fnatlas/records/BuiltinDominantType.h"
#include "fnatlas/records/BuiltinVariant.h"
#include "fnatlas/tags/VariantCheckContext.h"
#include "fnatlas/tags/detail/ParseLeadingInt.h"

namespace fnatlas {

void reportTagOnlyOnDefaultBuiltin(const std::string& tag, const ParsedTag& occurrence) {
  reportError(TAG_CAN_ONLY_ON_DEFAULT, tag,
              tag +
                  " can only be used on default-4-arg builtin implementation.\nPlease remove it from the location "
                  "reported.\n",
              occurrence.location);
}

void checkTagOnlyOnDefaultBuiltin(const VariantCheckContext& context, const std::string& tag,
                                  const ParsedTagRange& occurrences) {
  if (occurrences.first == occurrences.second) {
    return;
  }
  const BuiltinVariant* variant = asBuiltinVariant(context.signature);
  // A signature that is not a BuiltinVariant gives a null pointer and passes, as does a variant
  // marked isLegacyBuiltin.
  if (variant != nullptr && !variant->isLegacyBuiltin) {
    reportTagOnlyOnDefaultBuiltin(tag, occurrences.first->second);
  }
}

void checkNamespaceFunctionTagValue(const VariantCheckContext& context, const std::string& tag,
                                    const ParsedTagRange& occurrences) {
  if (occurrences.first == occurrences.second || !context.dominantType.isb2pkgfcn) {
    return;
  }
  const ParsedTag& first = occurrences.first->second;
  // A value std::stoi cannot read (none, or out of range) is not -1 either.
  const std::optional<int> value =
      first.arguments.empty() ? std::nullopt : detail::parseLeadingInt(first.arguments.front());
  // An empty optional compares unequal to -1, so a tag without arguments is rejected just like one
  // whose value reads as 2; a value read as -1 passes.
  if (value != -1) {
    reportError(WRONG_TAG_USAGE, tag,
                "This tag value can only be -1 for namespace functions.\nPlease remove " + tag +
                    " line from the location reported or change the value to -1.\n",
                first.location);
  }
}

void reportExperimentalTag(const std::string& tag, const ParsedTagRange& occurrences) {
  if (occurrences.first == occurrences.second || isExperimentalEnabled()) {
    return;
  }
  reportError(UNDER_DEVELOPMENT, tag,
              "This tag is under experimental tag, please contact corvid-desk for more information.",
              occurrences.first->second.location);
}

}  // namespace fnatlas
