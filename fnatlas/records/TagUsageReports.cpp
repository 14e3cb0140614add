/*
 * Checks where and with what values certain doxygen tags are used, and reports violations through
 * reportError. The check functions take the range of a tag's occurrences, return quietly when it
 * is empty and otherwise look at its first occurrence only. The report functions at the bottom
 * level do no checking: their callers have already decided that the tag is misplaced.
 */
#include "fnatlas/records/TagUsageReports.h"

#include <sstream>

#include "fnatlas/driver/Options.h"
#include "fnatlas/records/BuiltinDominantType.h"
#include "fnatlas/records/BuiltinVariant.h"
#include "fnatlas/records/HelpPageUrl.h"
#include "fnatlas/records/JoinStrings.h"
#include "fnatlas/records/ReportError.h"
#include "fnatlas/records/detail/ParseLeadingInt.h"
#include "fnatlas/tags/VariantCheckContext.h"

namespace fnatlas {

// The order matters only for display: reportDefaultOnlyTags prints the names one per line as they
// stand here.
const std::vector<std::string>& DefaultOnlyTagNames() {
  static const std::vector<std::string> names = {
      "qvCapability",     "qvDocumented",       "qvMultiQVZSuitable", "qvNargin", "qvNargout",
      "qvSignatureMatch", "qvToolboxLocation", "qvVisibilityInPackage",
  };
  return names;
}

void reportNotExported(const std::string& functionName, const qv_libtooling::SourceLocation& location,
                       const std::string& tag) {
  reportError(MISSING_EXTERNAL_LINKAGE, tag,
              "Builtin function implementation needs to be exported.\nPlease make sure the function ' " +
                  functionName +
                  "' is not in an anonymous namespace and has BUILTIN_IMPLEMENTATION in front of it.\nIf the issue "
                  "persists, please check this page for more details:\n" +
                  helpPageUrl(),
              location);
}

void reportTagOnlyOnDefaultBuiltin(const std::string& tag, const ParsedTag& occurrence) {
  reportError(TAG_CAN_ONLY_ON_DEFAULT, tag,
              tag + " can only be used on default-4-arg builtin implementation.\nPlease remove it from the location "
                    "reported.\n",
              occurrence.location);
}

// Passes when the signature is not a builtin variant, for which the cast gives null, or when the
// variant is a legacy builtin. In the remaining case the tag is an error.
void checkTagOnlyOnDefaultBuiltin(const VariantCheckContext& context, const std::string& tag,
                                  const ParsedTagRange& occurrences) {
  // An empty range has no element to dereference, so this must come before occurrences.first is
  // used.
  if (occurrences.first == occurrences.second) {
    return;
  }
  const BuiltinVariant* variant = asBuiltinVariant(context.signature);
  if (variant != nullptr && !variant->isLegacyBuiltin) {
    reportTagOnlyOnDefaultBuiltin(tag, occurrences.first->second);
  }
}

// Applies only when the dominant type is marked as a namespace function; for others the value is
// not looked at here.
void checkNamespaceFunctionTagValue(const VariantCheckContext& context, const std::string& tag,
                                    const ParsedTagRange& occurrences) {
  if (occurrences.first == occurrences.second || !context.dominantType.isb2pkgfcn) {
    return;
  }
  const ParsedTag& first = occurrences.first->second;
  // A value std::stoi cannot read (none, or out of range) is not -1 either.
  const std::optional<int> value =
      first.arguments.empty() ? std::nullopt : detail::parseLeadingInt(first.arguments.front());
  // An empty optional compares unequal to -1, so a tag without an argument is reported just like
  // one with the value 0.
  if (value != -1) {
    reportError(WRONG_TAG_USAGE, tag,
                "This tag value can only be -1 for namespace functions.\nPlease remove " + tag +
                    " line from the location reported or change the value to -1.\n",
                first.location);
  }
}

// The setting is asked for only if the tag occurs, so sources without the tag are unaffected by
// it.
void reportExperimentalTag(const std::string& tag, const ParsedTagRange& occurrences) {
  if (occurrences.first == occurrences.second || isExperimentalEnabled()) {
    return;
  }
  reportError(UNDER_DEVELOPMENT, tag,
              "This tag is under experimental tag, please contact corvid-desk for more information.",
              occurrences.first->second.location);
}

// Lists every occurrence in one message instead of stopping at the first. The set is sorted by
// location, so the lines come out in that order and the error itself is placed at the earliest
// one.
void reportDefaultOnlyTags(const std::set<SimpleDoxygenTag>& tags) {
  std::ostringstream message;
  message << "The following doxygen tags can only be used on default-4-arg builtin implementation unless the "
             "built-in function makes use of the default-default implementation (You only want to define one "
             "builtin variant and rely on the generated default implementation to report error.)\n"
          << joinStrings(DefaultOnlyTagNames(), "\n")
          << "\n\nPlease remove the instances of these tags from the locations reported below.\n";
  for (const SimpleDoxygenTag& tag : tags) {
    message << tag.location << " - " << tag.name << '\n';
  }
  // Without occurrences there is no name or location to give. reportError does not return, so
  // begin() below is reached only with a non-empty set.
  if (tags.empty()) {
    reportError(TAG_CAN_ONLY_ON_DEFAULT, "", message.str());
  }
  reportError(TAG_CAN_ONLY_ON_DEFAULT, tags.begin()->name, message.str(), tags.begin()->location);
}

}  // namespace fnatlas
