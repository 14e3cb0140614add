#pragma once

#include <set>
#include <string>

#include "qv_libtooling/SourceLocation.h"

namespace fnatlas {

/// Records, for the scanned translation unit, that a type name stands for another spelling.
///
/// Nothing happens when the name or the spelling is empty; the first location of a name and spelling is kept.
void registerTypeAlias(std::string name, const std::string& spelling, const qv_libtooling::SourceLocation& location);

/// The name without a leading "::", or with "::" put in front when it has none.
std::string toggleGlobalScopePrefix(const std::string& name);

/// Every spelling that counts as the given type name: the name, its registered spellings (one level deep),
/// each also with its leading "::" toggled.
std::set<std::string> collectTypeNameForms(const std::string& name);

/// True when two type names are equal or share one of their forms; symmetric, never fails.
bool typeNamesMatch(const std::string& first, const std::string& second);

/// Test hook: forgets every registered alias.
void resetTypeAliasRegistryForTesting();

}  // namespace fnatlas
