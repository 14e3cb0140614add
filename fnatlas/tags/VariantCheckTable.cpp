#include "fnatlas/tags/VariantCheckTable.h"

#include <array>

#include "fnatlas/tags/ConstBuiltinCheck.h"
#include "fnatlas/tags/ProductCallCheck.h"
#include "fnatlas/tags/SignatureChecks.h"
#include "fnatlas/tags/VariantTagChecks.h"
#include "fnatlas/tags/VariantTagHandlers.h"

namespace fnatlas {
namespace {

// Whether a check also runs on an indexing function: the checks of a signature alone do, the tags of a builtin's
// dominant type have no meaning there.
enum class Scope { BuiltinOnly, AlsoIndexing };

struct VariantCheck {
  void (*run)(const VariantCheckContext&);
  Scope scope;
};

// The order is significant: later checks read what earlier ones stored (the implementation name, the types).
constexpr std::array<VariantCheck, 14> kVariantChecks{{
    {checkImplementationName, Scope::AlsoIndexing},        // 1
    {checkArgumentTypes, Scope::AlsoIndexing},             // 2
    {checkReturnTypes, Scope::AlsoIndexing},               // 3
    {checkProductCalls, Scope::AlsoIndexing},              // 4
    {handleNarginTag, Scope::BuiltinOnly},                 // 5
    {handleNargoutTag, Scope::BuiltinOnly},                // 6
    {handleCapabilityTag, Scope::BuiltinOnly},             // 7
    {handleSignatureMatchTag, Scope::BuiltinOnly},         // 8
    {handleVisibilityInPackageTag, Scope::BuiltinOnly},    // 9
    {handleDoesNotRaiseWarningsTag, Scope::AlsoIndexing},  // 10
    {checkIsConstBuiltin, Scope::AlsoIndexing},            // 11
    {checkNoThrow, Scope::AlsoIndexing},                   // 12
    {handleMultiQVZSuitableTag, Scope::BuiltinOnly},       // 13
    {handleIsElementWiseTag, Scope::BuiltinOnly},          // 14
}};

}  // namespace

void runVariantChecks(const VariantCheckContext& context) {
  for (const VariantCheck& check : kVariantChecks) {
    check.run(context);
  }
}

void runIndexingChecks(const VariantCheckContext& context) {
  for (const VariantCheck& check : kVariantChecks) {
    if (check.scope == Scope::AlsoIndexing) {
      check.run(context);
    }
  }
}

}  // namespace fnatlas
