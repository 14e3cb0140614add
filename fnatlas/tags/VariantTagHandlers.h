#pragma once

namespace fnatlas {

struct VariantCheckContext;

/// Check 5, qvNargin: the number of inputs; default implementation only (experimental features off), -1 for a
/// namespace function.
void handleNarginTag(const VariantCheckContext& context);

/// Check 6, qvNargout: the number of outputs, with the rules of qvNargin.
void handleNargoutTag(const VariantCheckContext& context);

/// Check 8, qvSignatureMatch: STRICT or RELAXED; default implementation only (experimental features off).
void handleSignatureMatchTag(const VariantCheckContext& context);

/// Check 9, qvVisibilityInPackage: an experimental tag; stores the package scope, NotProvided without the tag.
void handleVisibilityInPackageTag(const VariantCheckContext& context);

/// Check 12: the signature may throw unless its exception specification or the nothrow attribute says otherwise.
void checkNoThrow(const VariantCheckContext& context);

/// Check 13, qvMultiQVZSuitable; default implementation only (experimental features off).
void handleMultiQVZSuitableTag(const VariantCheckContext& context);

}  // namespace fnatlas
