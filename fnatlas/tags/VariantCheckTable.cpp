#include "fnatlas/tags/VariantCheckTable.h"

#include <array>

#include "fnatlas/tags/ConstBuiltinCheck.h"
#include "fnatlas/tags/ProductCallCheck.h"
#include "fnatlas/tags/SignatureChecks.h"
#include "fnatlas/tags/VariantTagChecks.h"
#include "fnatlas/tags/VariantTagHandlers.h"

namespace fnatlas {
namespace {

// The order is significant: later checks read what earlier ones stored (the implementation name, the types).
constexpr std::array<VariantCheck, 14> kVariantChecks{
    checkImplementationName,        // 1
    checkArgumentTypes,             // 2
    checkReturnTypes,               // 3
    checkProductCalls,              // 4
    handleNarginTag,                // 5
    handleNargoutTag,               // 6
    handleCapabilityTag,            // 7
    handleSignatureMatchTag,        // 8
    handleVisibilityInPackageTag,   // 9
    handleDoesNotRaiseWarningsTag,  // 10
    checkIsConstBuiltin,            // 11
    checkNoThrow,                   // 12
    handleMultiQVZSuitableTag,      // 13
    handleIsElementWiseTag,         // 14
};

}  // namespace

std::span<const VariantCheck> variantCheckTable() { return kVariantChecks; }

void runVariantChecks(const VariantCheckContext& context) {
  for (const VariantCheck check : kVariantChecks) {
    check(context);
  }
}

}  // namespace fnatlas
