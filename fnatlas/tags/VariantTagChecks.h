#pragma once

namespace fnatlas {

struct Options;
struct Records;
struct VariantCheckContext;

/// Check 7, qvCapability: adds each capability to the dominant type; only on the default implementation while
/// experimental features are off.
void handleCapabilityTag(const VariantCheckContext& context);

/// Check 10, qvDoesNotRaiseWarnings: "true" clears and "false" sets the may-raise-warnings flag.
void handleDoesNotRaiseWarningsTag(const VariantCheckContext& context);

/// Check 14, qvIsElementWise: only on non-default variants; "true" needs 1 or 2 inputs besides the FlagInput
/// arguments, exactly one output and experimental features.
void handleIsElementWiseTag(const VariantCheckContext& context);

/// qvFeatureControl, run before the check table: only on the default implementation of the ":all:" dominant
/// class; stores the feature and marks the records as using feature control.
void handleFeatureControlTag(const VariantCheckContext& context, Records& records, const Options& options);

}  // namespace fnatlas
