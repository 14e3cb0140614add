#pragma once

#include <regex>
#include <vector>

namespace fnatlas {

struct VariantCheckContext;

/// The anchored patterns of the names of the interpreter's entry points, compiled once per process.
const std::vector<std::regex>& productCallPatterns();

/// Check 4, qvDoesNotCallKORVEN: "false" sets and "true" clears the may-call-KORVEN flag; "true" on a function
/// that reaches an interpreter entry point is warned about on standard error. The call search runs every time.
void checkProductCalls(const VariantCheckContext& context);

}  // namespace fnatlas
