#pragma once

#include <string>

#include "fnatlas/tags/ParsedTag.h"

namespace fnatlas {

struct VariantCheckContext;

/// Fatal error 4 at the occurrence: `tag` may only be used on the default four-argument implementation.
[[noreturn]] void reportTagOnlyOnDefaultBuiltin(const std::string& tag, const ParsedTag& occurrence);

/// Fatal error 4 when `occurrences` is not empty and the context's signature is a variant that is not the
/// default four-argument one; returns otherwise.
void checkTagOnlyOnDefaultBuiltin(const VariantCheckContext& context, const std::string& tag,
                                  const ParsedTagRange& occurrences);

/// For qvNargin and qvNargout: fatal error 3 when the builtin is a namespace function and the first value
/// is not -1; returns otherwise.
void checkNamespaceFunctionTagValue(const VariantCheckContext& context, const std::string& tag,
                                    const ParsedTagRange& occurrences);

/// Fatal error 15 at the first occurrence when there is one and experimental features are off.
void reportExperimentalTag(const std::string& tag, const ParsedTagRange& occurrences);

}  // namespace fnatlas
