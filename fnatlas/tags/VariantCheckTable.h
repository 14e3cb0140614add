#pragma once

namespace fnatlas {

struct VariantCheckContext;

/// Runs the fourteen per-variant checks of a builtin variant on the context, in table order and without early exit.
void runVariantChecks(const VariantCheckContext& context);

/// Runs the seven per-variant checks that concern a signature alone (1 to 4 and 10 to 12), which complete an
/// indexing function's signature, on the context, in table order and without early exit.
void runIndexingChecks(const VariantCheckContext& context);

}  // namespace fnatlas
