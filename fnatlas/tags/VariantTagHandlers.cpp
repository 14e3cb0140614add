/*
 * Reads the single-value tags of a builtin variant and derives its may-throw flag. The tag
 * handlers share one path: fetch and validate the occurrences, check that the tag is allowed at
 * this place, then convert the value and store it in the dominant type. Since validation comes
 * first, the conversions do not check the text again. The may-throw flag comes from the
 * declaration itself and goes into the signature.
 */
#include "fnatlas/tags/VariantTagHandlers.h"

#include <clang/AST/Attr.h>
#include <clang/AST/Decl.h>
#include <clang/AST/Type.h>

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

#include "fnatlas/base/Options.h"
#include "fnatlas/records/BuiltinDominantType.h"
#include "fnatlas/records/PackageScope.h"
#include "fnatlas/tags/TagLookup.h"
#include "fnatlas/tags/TagUsageReports.h"
#include "fnatlas/tags/TagVocabulary.h"
#include "fnatlas/tags/ValidateNumbers.h"
#include "fnatlas/tags/ValidateString.h"
#include "fnatlas/tags/ValidateStringIgnoreCase.h"
#include "fnatlas/tags/VariantCheckContext.h"
#include "fnatlas/types/ForwardDeclaration.h"

namespace fnatlas {
namespace {

/// The occurrences of a per-variant tag allowed at most once with one argument.
ParsedTagRange readVariantTag(const VariantCheckContext& context, const std::string& tag, ValidateBase&& validator) {
  // The limits mean zero or one occurrence with exactly one argument; firstValue relies on the
  // latter when it calls front().
  return getTagEntries(*context.function, context.tags, tag, {0, 1}, {1, 1}, isEmptyText, validator);
}

// Returns null when the tag is absent. Otherwise the pointer refers to the text inside the tag
// entry, not to a copy, so it must not outlive the parsed comment.
const std::string* firstValue(const ParsedTagRange& occurrences) {
  return occurrences.first == occurrences.second ? nullptr : &occurrences.first->second.arguments.front();
}

void checkDefaultOnlyUnlessExperimental(const VariantCheckContext& context, const std::string& tag,
                                        const ParsedTagRange& occurrences) {
  if (!isExperimentalEnabled()) {
    checkTagOnlyOnDefaultBuiltin(context, tag, occurrences);
  }
}

/// The leading decimal integer of a value that ValidateNumbers accepted.
std::int32_t leadingInteger(const std::string& value) {
  // Parsing stops at the first character that is not a digit, so "3abc" gives 3, in line with what
  // ValidateNumbers accepts.
  std::int32_t number = 0;
  std::from_chars(value.data(), value.data() + value.size(), number);
  return number;
}

std::optional<std::int32_t> readArgumentCount(const VariantCheckContext& context, const std::string& tag) {
  // The lower limit admits -1, while -2 is refused.
  const ParsedTagRange occurrences = readVariantTag(context, tag, ValidateNumbers(-1, kUnbounded));
  // Both placement checks run before the value is read, and they are given the range even if it is
  // empty.
  checkDefaultOnlyUnlessExperimental(context, tag, occurrences);
  checkNamespaceFunctionTagValue(context, tag, occurrences);
  if (const std::string* value = firstValue(occurrences)) {
    return leadingInteger(*value);
  }
  return std::nullopt;
}

}  // namespace

void handleNarginTag(const VariantCheckContext& context) {
  // The optional is tested, not the number, so a count of 0 is stored as well.
  if (const std::optional<std::int32_t> count = readArgumentCount(context, "qvNargin")) {
    context.dominantType.setNargin(*count);
  }
}

void handleNargoutTag(const VariantCheckContext& context) {
  if (const std::optional<std::int32_t> count = readArgumentCount(context, "qvNargout")) {
    context.dominantType.setNargout(*count);
  }
}

void handleSignatureMatchTag(const VariantCheckContext& context) {
  const ParsedTagRange occurrences = readVariantTag(context, "qvSignatureMatch", ValidateString({"STRICT", "RELAXED"}));
  checkDefaultOnlyUnlessExperimental(context, "qvSignatureMatch", occurrences);
  if (const std::string* value = firstValue(occurrences)) {
    // The validator admits just these two spellings, so anything other than "STRICT" must be
    // "RELAXED".
    context.dominantType.setSignatureMatching(*value == "STRICT" ? BuiltinDominantType::SignatureMatching::STRICT
                                                                 : BuiltinDominantType::SignatureMatching::RELAXED);
  }
}

void handleVisibilityInPackageTag(const VariantCheckContext& context) {
  const ParsedTagRange occurrences =
      readVariantTag(context, "qvVisibilityInPackage", ValidateStringIgnoreCase({"Public", "Private", "LegacyPath"}));
  // Unlike the other tag handlers here, this one also writes when the tag is absent: NotProvided
  // then replaces whatever the dominant type held.
  PackageScope scope = PackageScope::NotProvided;
  if (const std::string* value = firstValue(occurrences)) {
    reportExperimentalTag("qvVisibilityInPackage", occurrences);
    // The validator ignores case but does not change the text, so parsePackageScope receives the
    // user's own spelling, for example "private".
    scope = parsePackageScope(*value);
  }
  context.dominantType.visibilityInPackage = scope;
}

void checkNoThrow(const VariantCheckContext& context) {
  // getAs looks through typedefs and yields null for a function type without a prototype; the
  // attribute alone then decides.
  const auto* prototype = context.function->getType()->getAs<clang::FunctionProtoType>();
  if (prototype != nullptr && prototype->isNothrow()) {
    context.signature->setMayThrowErrors(false);
    return;
  }
  // Reached when the type does not rule out exceptions. A nothrow attribute still clears the flag;
  // without one the function counts as able to throw.
  context.signature->setMayThrowErrors(!context.function->hasAttr<clang::NoThrowAttr>());
}

void handleMultiQVZSuitableTag(const VariantCheckContext& context) {
  const ParsedTagRange occurrences = readVariantTag(context, "qvMultiQVZSuitable", ValidateString(BooleanTagValues()));
  checkDefaultOnlyUnlessExperimental(context, "qvMultiQVZSuitable", occurrences);
  if (const std::string* value = firstValue(occurrences)) {
    context.dominantType.multiQVZSuitable = *value == "true";
  }
}

}  // namespace fnatlas
