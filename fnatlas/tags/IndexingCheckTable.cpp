#include "fnatlas/tags/IndexingCheckTable.h"

#include <array>

#include "fnatlas/tags/ConstBuiltinCheck.h"
#include "fnatlas/tags/ProductCallCheck.h"
#include "fnatlas/tags/SignatureChecks.h"
#include "fnatlas/tags/VariantTagChecks.h"
#include "fnatlas/tags/VariantTagHandlers.h"

namespace fnatlas {
namespace {

// The per-variant checks that concern a signature alone, numbered by their place in the per-variant table; the
// tags of a builtin's dominant type have no meaning for an indexing function.
constexpr std::array<VariantCheck, 7> kIndexingChecks{
    checkImplementationName,        // 1
    checkArgumentTypes,             // 2
    checkReturnTypes,               // 3
    checkProductCalls,              // 4
    handleDoesNotRaiseWarningsTag,  // 10
    checkIsConstBuiltin,            // 11
    checkNoThrow,                   // 12
};

}  // namespace

std::span<const VariantCheck> indexingCheckTable() { return kIndexingChecks; }

void runIndexingChecks(const VariantCheckContext& context) {
  for (const VariantCheck check : kIndexingChecks) {
    check(context);
  }
}

}  // namespace fnatlas
