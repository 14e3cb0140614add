#pragma once

namespace fnatlas {

struct VariantCheckContext;

/// Runs the fourteen per-variant checks of a builtin variant on the context, in table order and without early exit.
void runVariantChecks(const VariantCheckContext& context);

/// Runs the per-variant checks that the table marks as concerning a signature alone, which complete an indexing
/// function's signature, on the context, in table order and without early exit.
void runIndexingChecks(const VariantCheckContext& context);

}  // namespace fnatlas
