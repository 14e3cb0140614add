/*
 * Files scan results into the shared records: builtins, C++ classes and indexing functions. An
 * indexing function goes to a class already filed under ozkObjects, otherwise to a downstream
 * entry, so classes should be filed before their functions.
 */
#include "fnatlas/records/RecordFiling.h"

#include <utility>

#include "fnatlas/base/TypeAliasRegistry.h"
#include "fnatlas/records/Records.h"

namespace fnatlas {

void addBuiltinInfo(Records& records, BuiltinInfo&& builtin) {
  // `builtin` is an lvalue here, so the insert copies it and leaves it whole for the merge below.
  const auto [stored, inserted] = records.builtinInfos.insert(builtin);
  if (inserted) {
    return;
  }
  BuiltinInfo given = std::move(builtin);
  // Merge first, then erase: `stored` refers to the element that the erase destroys.
  BuiltinInfo merged = BuiltinInfo::merge(*stored, std::move(given));
  records.builtinInfos.erase(stored);
  records.builtinInfos.insert(std::move(merged));
}

void addCppClass(Records& records, const KORVENClassInfo& korvenClass, CppClassInfo&& variant) {
  // An existing entry for the name is kept, so the location of the first registration stays.
  const auto entry = records.ozkObjects.try_emplace(korvenClass.getName(), korvenClass).first;
  const CppClassInfo filed = std::move(variant);
  entry->second.checkUniqueVariant(filed);
}

void addIndexingFunction(Records& records, const std::string& className, ozkIndexing::OzkIndexingOperation operation,
                         const OzkIndexingFunctionInfo& function) {
  records.hasOzkIndexingFunctions = true;
  const std::string alternative = toggleGlobalScopePrefix(className);
  for (auto& [korvenName, korvenClass] : records.ozkObjects) {
    if (korvenClass.hasCppClass(className) || korvenClass.hasCppClass(alternative)) {
      // The name is passed on as given, since the class tries both spellings itself. The search
      // ends at the first class that matches.
      korvenClass.addIndexingFunction(className, operation, function);
      return;
    }
  }
  // The class and mangled names are placeholders for a class not filed here. A later function for
  // the same name reuses the entry.
  const auto downstream =
      records.ozkObjectsDownstream
          .try_emplace(className, className, function.location, "kqUNKNOWN_CLASS", "kqFAKE_MANGLED_NAME")
          .first;
  downstream->second.addIndexingFunction(operation, function);
}

}  // namespace fnatlas
