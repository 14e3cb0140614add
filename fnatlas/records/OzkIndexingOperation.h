#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace fnatlas::ozkIndexing {

/// The indexing operations an object class can implement; the values order a class's operation map.
enum OzkIndexingOperation : std::int32_t {
  ParenReference = 0,
  ParenReferenceForAssignment = 1,
  ParenAssign = 2,
  ParenDelete = 3,
  ParenDeleteQuote = 4,
  BraceReference = 5,
  BraceReferenceForAssignment = 6,
  BraceAssign = 7,
  BraceAssignList = 8,
  CountBrace = 9,
  FromParenAssignment = 10,
};

/// True when `value` is one of the eleven operations (a damaged data file can carry others).
bool isKnownOperation(std::int32_t value);

/// The operation's name as spelled in the enumeration; std::out_of_range "bimap<>: invalid key" otherwise.
const std::string& toString(OzkIndexingOperation operation);

/// The operation of that name; std::out_of_range "bimap<>: invalid key" for an unknown name.
OzkIndexingOperation fromString(const std::string& name);

/// A new set holding the eleven operation names.
std::unordered_set<std::string> getOperationNames();

/// One row of the operation table: the names the generated class sources use for one operation.
struct OzkIndexingOperationInfo {
  std::string defaultSignatureCheck;  // compile-time predicate of the operation's default signature
  std::string addFunction;            // registers a default or optimized implementation
  std::string variantsMember;         // member of the generated indexing-variant record
  std::string registerFunction;       // registers one optimized variant
  bool valueFromOutput = false;       // the value type is the variant's first output type
  bool valueFromSecondInput = false;  // the value type is the variant's second input type
  bool indicesAfterValue = false;     // the index types start at the third input
  bool passesFalse = false;           // the register call gets a further argument false
};

/// The process-wide operation table, one row per operation; built before main and never changed.
const std::unordered_map<OzkIndexingOperation, OzkIndexingOperationInfo>& getOperationInfoTable();

}  // namespace fnatlas::ozkIndexing
