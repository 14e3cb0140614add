#pragma once

#include <span>

#include "fnatlas/tags/VariantCheckTable.h"

namespace fnatlas {

/// The seven per-variant checks that complete an indexing function's signature, in the order they run.
std::span<const VariantCheck> indexingCheckTable();

/// Runs every check of the indexing table on the context, in table order and without early exit.
void runIndexingChecks(const VariantCheckContext& context);

}  // namespace fnatlas
