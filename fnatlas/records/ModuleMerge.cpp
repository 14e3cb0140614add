/*
 * Folds one loaded set of records into the accumulated one, container by container, and returns
 * the result. Plain containers keep the accumulated entry on equal keys, while builtins, classes
 * and downstream classes are joined entry by entry. Where the accumulated container is empty,
 * these helpers move the loaded one over whole and no join runs. `loaded` is the function's own
 * object, so it may be left partly emptied.
 */
#include "fnatlas/records/ModuleMerge.h"

#include <utility>

namespace fnatlas {
namespace {

// Union of two ordered containers; for equal keys the accumulated element stays.
template <class Container>
void unite(Container& accumulated, Container& loaded) {
  if (accumulated.empty()) {
    accumulated = std::move(loaded);
    return;
  }
  // Moves only the nodes whose key is new: {a, b} with {b, c} becomes {a, b, c}, and the loaded b
  // stays behind.
  accumulated.merge(loaded);
}

// A map whose values present on both sides are joined by `join(accumulated copy, loaded)`.
template <class Map, class Join>
void uniteJoining(Map& accumulated, Map& loaded, Join join) {
  if (accumulated.empty()) {
    accumulated = std::move(loaded);
    return;
  }
  for (auto& [key, value] : loaded) {
    const auto found = accumulated.find(key);
    if (found == accumulated.end()) {
      accumulated.emplace(key, value);
    } else {
      // Both joins used below take their first argument by value, so they work on a copy and the
      // stored value is replaced only once they return.
      found->second = join(found->second, value);
    }
  }
}

void uniteBuiltins(std::set<BuiltinInfo>& accumulated, std::set<BuiltinInfo>& loaded) {
  if (accumulated.empty()) {
    accumulated = std::move(loaded);
    return;
  }
  for (const BuiltinInfo& builtin : loaded) {
    const auto found = accumulated.find(builtin);
    if (found == accumulated.end()) {
      accumulated.insert(builtin);
      continue;
    }
    // The merge has to finish before the erase, which invalidates `found`. Set elements are const,
    // so the joined builtin goes in as a new element.
    BuiltinInfo merged = BuiltinInfo::merge(*found, builtin);
    accumulated.erase(found);
    accumulated.insert(std::move(merged));
  }
}

}  // namespace

Records mergeRecords(Records accumulated, Records loaded) {
  // The order decides which conflict a user sees first.
  unite(accumulated.namespaceFunctions, loaded.namespaceFunctions);
  unite(accumulated.dynamicNamespaces, loaded.dynamicNamespaces);
  unite(accumulated.classRegistrations, loaded.classRegistrations);
  unite(accumulated.parsedFiles, loaded.parsedFiles);
  unite(accumulated.additionalIncludes, loaded.additionalIncludes);
  unite(accumulated.performanceData, loaded.performanceData);
  uniteBuiltins(accumulated.builtinInfos, loaded.builtinInfos);
  uniteJoining(accumulated.ozkObjects, loaded.ozkObjects, [](KORVENClassInfo first, const KORVENClassInfo& second) {
    return mergeKORVENClassInfo(std::move(first), second);
  });
  accumulated.moduleData = BuiltinModuleData::merge(std::move(accumulated.moduleData), std::move(loaded.moduleData));
  accumulated.rewrites.merge(loaded.rewrites);
  unite(accumulated.usedOzkObjectTypes, loaded.usedOzkObjectTypes);
  uniteJoining(accumulated.ozkObjectsDownstream, loaded.ozkObjectsDownstream,
               [](CppClassDownstreamInfo first, const CppClassDownstreamInfo& second) {
                 return CppClassDownstreamInfo::merge(std::move(first), second);
               });
  // One side with indexing functions is enough; a merge never turns the flag back to false.
  accumulated.hasOzkIndexingFunctions = accumulated.hasOzkIndexingFunctions || loaded.hasOzkIndexingFunctions;
  return accumulated;
}

}  // namespace fnatlas
