#pragma once

#include <span>

namespace fnatlas {

struct VariantCheckContext;

/// One per-variant check: completes the signature record or refuses the use through reportError.
using VariantCheck = void (*)(const VariantCheckContext&);

/// The fourteen per-variant checks of a builtin variant, in the order they run.
std::span<const VariantCheck> variantCheckTable();

/// Runs every check of the table on the context, in table order and without early exit.
void runVariantChecks(const VariantCheckContext& context);

}  // namespace fnatlas
