/*
 * Translates indexing operations to and from their names and supplies the names and flags used to
 * generate code for each one. A bidirectional map serves both toString and fromString, so the two
 * directions cannot drift apart. The second table holds one row per operation. Both are
 * function-local statics, built on first use and then handed out as const references. A new
 * operation needs an entry in each, and isKnownOperation must still cover its value.
 */
#include "fnatlas/records/OzkIndexingOperation.h"

#include <boost/bimap.hpp>

namespace fnatlas::ozkIndexing {
namespace {

using NameMap = boost::bimap<OzkIndexingOperation, std::string>;

NameMap makeNameMap() {
  NameMap names;
  // Each pair deduces to the same type, an operation and a const char*, which the braced list
  // needs; the name becomes a std::string on insertion.
  for (auto [operation, name] : {
           std::pair{ParenReference, "ParenReference"},
           std::pair{ParenReferenceForAssignment, "ParenReferenceForAssignment"},
           std::pair{ParenAssign, "ParenAssign"},
           std::pair{ParenDelete, "ParenDelete"},
           std::pair{ParenDeleteQuote, "ParenDeleteQuote"},
           std::pair{BraceReference, "BraceReference"},
           std::pair{BraceReferenceForAssignment, "BraceReferenceForAssignment"},
           std::pair{BraceAssign, "BraceAssign"},
           std::pair{BraceAssignList, "BraceAssignList"},
           std::pair{CountBrace, "CountBrace"},
           std::pair{FromParenAssignment, "FromParenAssignment"},
       }) {
    // A bimap refuses an entry whose operation or name is already present, so both must be unique
    // in the list above.
    names.insert(NameMap::value_type(operation, name));
  }
  return names;
}

const NameMap& nameMap() {
  static const NameMap names = makeNameMap();
  return names;
}

// Rows that stop after the four names leave all flags false. ParenReference sets only
// valueFromOutput. ParenAssign sets the other three: its value type is the second input, its index
// types start at the third, and its register call gets the extra false.
std::unordered_map<OzkIndexingOperation, OzkIndexingOperationInfo> makeOperationInfoTable() {
  // Flags in order: valueFromOutput, valueFromSecondInput, indicesAfterValue, passesFalse.
  return {
      {ParenReference,
       {"isDefaultParenReferenceSig", "addDefaultOrOptimizedParenReference", "parenReference",
        "registerParenReferenceVariant", true, false, false, false}},
      {ParenReferenceForAssignment,
       {"isDefaultParenRefForAssignSig", "addDefaultOrOptimizedParenRefForAssign", "parenReferenceForAssignment",
        "registerParenRefForAssignVariant"}},
      {ParenAssign,
       {"isDefaultParenAssignSig", "addDefaultOrOptimizedParenAssign", "parenAssign", "registerParenAssignVariant",
        false, true, true, true}},
      {FromParenAssignment,
       {"isDefaultFromParenAssignSig", "addDefaultOrOptimizedFromParenAssign", "fromParenAssignment",
        "registerFromParenAssignVariant"}},
      {ParenDelete,
       {"isDefaultParenDeleteSig", "addDefaultOrOptimizedParenDelete", "parenDelete", "registerParenDeleteVariant"}},
      // ParenDeleteQuote registers through the ParenDelete functions.
      {ParenDeleteQuote,
       {"isDefaultParenDeleteQuoteSig", "addDefaultOrOptimizedParenDelete", "parenDeleteQuote",
        "registerParenDeleteVariant"}},
      {BraceReference,
       {"isDefaultBraceReferenceSig", "addDefaultOrOptimizedBraceReference", "braceReference",
        "registerBraceReferenceVariant"}},
      {BraceAssign,
       {"isDefaultBraceAssignSig", "addDefaultOrOptimizedBraceAssign", "braceAssign", "registerBraceAssignVariant"}},
      {BraceReferenceForAssignment,
       {"isDefaultBraceRefForAssignSig", "addDefaultOrOptimizedBraceRefForAssign", "braceReferenceForAssignment",
        "registerBraceRefForAssignVariant"}},
      {BraceAssignList,
       {"isDefaultBraceAssignListSig", "addDefaultOrOptimizedBraceAssignList", "braceAssignList",
        "registerBraceAssignListVariant"}},
      {CountBrace,
       {"isDefaultCountBraceSig", "addDefaultOrOptimizedCountBrace", "countBrace", "registerCountBraceVariant"}},
  };
}

}  // namespace

// Relies on the values running from 0 to 10 without a gap: -1 and 11 are refused. An operation
// added after FromParenAssignment would need a new upper bound.
bool isKnownOperation(std::int32_t value) { return value >= ParenReference && value <= FromParenAssignment; }

// The reference points into the static map, so it stays valid after the call.
const std::string& toString(OzkIndexingOperation operation) { return nameMap().left.at(operation); }

// The match is exact, including letter case: "ParenAssign" is found, "parenAssign" is not.
OzkIndexingOperation fromString(const std::string& name) { return nameMap().right.at(name); }

std::unordered_set<std::string> getOperationNames() {
  std::unordered_set<std::string> names;
  // The right view is keyed by name, so `first` is the name here and the operation is `second`.
  for (const auto& entry : nameMap().right) {
    names.insert(entry.first);
  }
  return names;
}

const std::unordered_map<OzkIndexingOperation, OzkIndexingOperationInfo>& getOperationInfoTable() {
  // Built on the first call; initialization of a local static is thread-safe, so concurrent first
  // calls still build one table.
  static const auto table = makeOperationInfoTable();
  return table;
}

}  // namespace fnatlas::ozkIndexing
