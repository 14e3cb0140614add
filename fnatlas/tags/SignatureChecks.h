#pragma once

namespace fnatlas {

struct VariantCheckContext;

/// Check 1: stores the qualified implementation name (with the variant's template arguments); with the
/// environment variable LOG_NONLINKABLE_BUILTINS set, reports non-exported and anonymous-namespace
/// implementations on standard error.
void checkImplementationName(const VariantCheckContext& context);

/// Check 2: stores the spelled parameter types and, for a builtin variant, the FlagInput defaults.
void checkArgumentTypes(const VariantCheckContext& context);

/// Check 3: fatal error MISSING_EXTERNAL_LINKAGE for a non-exported implementation that no header provides or that
/// lies in an anonymous namespace; stores the spelled return types and, unless a header provides the implementation,
/// its forward declaration.
void checkReturnTypes(const VariantCheckContext& context);

}  // namespace fnatlas
