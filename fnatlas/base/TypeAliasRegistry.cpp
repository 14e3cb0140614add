/*
 * Keeps a process-wide map from type names to the spellings registered for them, and decides
 * whether two names can mean the same type. Matching expands each name into a sorted set of forms
 * and looks for a common element. An alias therefore has to be registered before the names it
 * links are compared.
 */
#include "fnatlas/base/TypeAliasRegistry.h"

#include <map>
#include <unordered_map>
#include <utility>

namespace fnatlas {
namespace {

// Name -> spelling it stands for -> where that pair was first seen. Only looked up, never iterated at the top.
using AliasRegistry = std::unordered_map<std::string, std::map<std::string, qv_libtooling::SourceLocation>>;

AliasRegistry& aliasRegistry() {
  static AliasRegistry registry;
  return registry;
}

void addRegisteredSpellings(const std::string& name, std::set<std::string>& forms) {
  const AliasRegistry& registry = aliasRegistry();
  const auto entry = registry.find(name);
  if (entry == registry.end()) {
    return;
  }
  // Registered spellings are not looked up in turn: with A -> B and B -> C, the forms of A include
  // B but not C.
  for (const auto& [spelling, location] : entry->second) {
    forms.insert(spelling);
    forms.insert(toggleGlobalScopePrefix(spelling));
  }
}

}  // namespace

void registerTypeAlias(std::string name, const std::string& spelling, const qv_libtooling::SourceLocation& location) {
  if (name.empty() || spelling.empty()) {
    return;
  }
  aliasRegistry()[std::move(name)].try_emplace(spelling, location);
}

std::string toggleGlobalScopePrefix(const std::string& name) {
  if (name.starts_with("::")) {
    return name.substr(2);
  }
  return "::" + name;
}

std::set<std::string> collectTypeNameForms(const std::string& name) {
  const std::string toggled = toggleGlobalScopePrefix(name);
  std::set<std::string> forms{name, toggled};
  addRegisteredSpellings(name, forms);
  // Looking up the toggled name too lets an alias registered as "::T" be found from "T".
  addRegisteredSpellings(toggled, forms);
  return forms;
}

bool typeNamesMatch(const std::string& first, const std::string& second) {
  if (first == second) {
    return true;
  }
  const std::set<std::string> firstForms = collectTypeNameForms(first);
  const std::set<std::string> secondForms = collectTypeNameForms(second);
  // Both sets are sorted, so advancing the side with the smaller element finds a shared form in
  // one pass.
  auto a = firstForms.begin();
  auto b = secondForms.begin();
  while (a != firstForms.end() && b != secondForms.end()) {
    if (*a < *b) {
      ++a;
    } else if (*b < *a) {
      ++b;
    } else {
      return true;
    }
  }
  return false;
}

void resetTypeAliasRegistryForTesting() { aliasRegistry().clear(); }

}  // namespace fnatlas
