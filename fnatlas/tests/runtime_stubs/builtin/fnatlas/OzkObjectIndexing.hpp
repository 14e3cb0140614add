/*
 * Declares indexing support for object classes: wrapper templates, signature predicates, and
 * functions that sort an indexing function into default methods or variant pairs and register the
 * result. The predicates are compile-time constants, while the wrappers matter for their
 * addresses, which an IndexingMethod can be built from.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <boost/range/iterator_range.hpp>

#include "builtin/BuiltinFcn.hpp"
#include "builtin/fnatlas/CallsKORVENCheck.hpp"
#include "k_interpreter/ki_api/IOzkObjectTypeInterface.hpp"

namespace CalderWyn::builtin::fnatlas {

struct OzkIndexingIndexingStruct {
  // Held as a bare pointer, so the text must outlive the struct; a string literal does.
  const char* implementation;
  CallsIntoKorven calls;
  HasSideEffects sideEffects;
};

using IndexingVariantPairs = std::vector<std::pair<BuiltinVariant, BuiltinVariant>>;

// Gathers both destinations of the addDefaultOrOptimized functions; only paren reference and paren
// assignment have variant lists.
struct OzkObjectIndexingVariants {
  ::CalderWyn::ozk::OzkObjectDefaultIndexingMethods defaultMethods;
  IndexingVariantPairs parenReference;
  IndexingVariantPairs parenAssign;
};

// The wrapped function is a template argument, so each wrapper knows its target without run-time
// state and can be passed as a plain function pointer.
template <typename Signature, Signature function, typename OzkObject>
void wrapParenReference();
template <typename Signature, Signature function, typename OzkObject>
void wrapParenAssign();
template <typename Signature, Signature function, typename OzkObject>
void wrapBraceAssign();
template <typename Signature, Signature function, typename OzkObject>
void wrapCountBrace();

/// Every signature counts as valid and as a default one here.
template <typename Signature>
struct isValidIndexingSignature {
  static constexpr bool valid = true;
};
template <typename Signature, typename OzkObject>
struct DefaultSignature {
  // Being constexpr, the conversion lets a temporary of this type act as a condition in the fold
  // of DefaultSigs.
  constexpr operator bool() const { return true; }
};
template <typename Signature, typename OzkObject>
using isDefaultParenReferenceSig = DefaultSignature<Signature, OzkObject>;
template <typename Signature, typename OzkObject>
using isDefaultParenAssignSig = DefaultSignature<Signature, OzkObject>;
template <typename Signature, typename OzkObject>
using isDefaultBraceAssignSig = DefaultSignature<Signature, OzkObject>;
template <typename Signature, typename OzkObject>
using isDefaultCountBraceSig = DefaultSignature<Signature, OzkObject>;

template <template <typename, typename> class IsDefault, typename OzkObject, typename... Signatures>
struct DefaultSigs {
  // Adds one per default signature, and the leading 0u gives an empty pack the value 0. Three
  // signatures that are all default give 0 + 1 + 1 + 1 = 3.
  static constexpr unsigned value = (0u + ... + (IsDefault<Signatures, OzkObject>() ? 1u : 0u));
};

// Both defaults and variants are mutable references, so one call can write to either destination.
template <typename Signature, Signature function, typename OzkObject, BuiltinVariant::HasExceptions exceptions,
          BuiltinVariant::HasWarnings warnings>
void addDefaultOrOptimizedParenReference(::CalderWyn::ozk::OzkObjectDefaultIndexingMethods& defaults,
                                         IndexingVariantPairs& variants, const OzkIndexingIndexingStruct& info,
                                         const std::string& ozkObject);
template <typename Signature, Signature function, typename OzkObject, BuiltinVariant::HasExceptions exceptions,
          BuiltinVariant::HasWarnings warnings>
void addDefaultOrOptimizedParenAssign(::CalderWyn::ozk::OzkObjectDefaultIndexingMethods& defaults,
                                      IndexingVariantPairs& variants, const OzkIndexingIndexingStruct& info,
                                      const std::string& ozkObject);

// Forwarding reference packs accept any number and type of arguments, so no call is rejected for
// its argument list.
template <typename... Arguments>
void registerOzkObjectDefaultIndexingMethodsHelper(Arguments&&... arguments);
template <typename... Arguments>
void registerParenReferenceVariant(Arguments&&... arguments);
template <typename... Arguments>
void registerParenAssignVariant(Arguments&&... arguments);

}  // namespace CalderWyn::builtin::fnatlas
