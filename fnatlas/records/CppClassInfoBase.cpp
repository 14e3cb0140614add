/*
 * Keeps the identity of a class and its indexing functions grouped by operation, and orders,
 * merges and dumps such records. addIndexingFunction and mergeInto fill the map that toJson walks.
 * Name and location decide the order, while a merge asks only for equal names.
 */
#include "fnatlas/records/CppClassInfoBase.h"

#include <sstream>
#include <tuple>

#include "fnatlas/base/Options.h"
#include "fnatlas/base/ReportError.h"
#include "fnatlas/records/JsonHelpers.h"

namespace fnatlas {

// The destructor is pure virtual, yet derived destructors still call it, so it needs a body.
CppClassInfoBase::~CppClassInfoBase() = default;

CppClassInfoBase::CppClassInfoBase(std::string name, qv_libtooling::SourceLocation location,
                                   std::string korvenClassName, std::string mangledName)
    : name(std::move(name)),
      location(std::move(location)),
      korvenClassName(std::move(korvenClassName)),
      mangledName(std::move(mangledName)) {}

void CppClassInfoBase::addIndexingFunction(ozkIndexing::OzkIndexingOperation operation,
                                           const OzkIndexingFunctionInfo& info) {
  // operator[] creates the set when an operation gets its first function.
  indexingFunctions[operation].insert(info);
}

Json::Value CppClassInfoBase::toJson() const {
  Json::Value json(Json::objectValue);
  if (isExperimentalEnabled()) {
    json["name"] = name;
    addLocationToJson(json, "location", location);
  }
  // Without functions the key is left out, so the result is an empty object unless experimental
  // features are on.
  if (!indexingFunctions.empty()) {
    Json::Value operations(Json::arrayValue);
    for (const auto& [operation, functions] : indexingFunctions) {
      Json::Value entry(Json::objectValue);
      entry["indexingOperation"] = ozkIndexing::toString(operation);
      Json::Value infos(Json::arrayValue);
      for (const OzkIndexingFunctionInfo& function : functions) {
        infos.append(function.toJson());
      }
      entry["ozkIndexingFunctionInfos"] = infos;
      operations.append(entry);
    }
    json["indexingOperations"] = operations;
  }
  return json;
}

bool operator<(const CppClassInfoBase& a, const CppClassInfoBase& b) {
  return std::tie(a.name, a.location) < std::tie(b.name, b.location);
}

void CppClassInfoBase::mergeInto(CppClassInfoBase& first, const CppClassInfoBase& second, std::string_view recordKind) {
  if (first.name != second.name) {
    std::ostringstream message;
    message << "Attempted to merge multiple " << recordKind << " with different names: " << first.name << ", "
            << second.name << " defined at " << second.location;
    reportError(INTERNAL_ERROR, "qvClassName", message.str(), first.location);
  }
  // A range insert must not read from the set it fills, and a record has nothing to add to itself.
  if (&first == &second) {
    return;
  }
  for (const auto& [operation, functions] : second.indexingFunctions) {
    first.indexingFunctions[operation].insert(functions.begin(), functions.end());
  }
}

}  // namespace fnatlas
