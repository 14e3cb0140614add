/*
 * Searches the public bases of a class, depth first, for one with the name asked for. The exported
 * function handles null and owns the set of visited classes; the recursive helper compares names
 * and asks the caller's handler about a class without a definition. The starting class itself is
 * not compared, so a class does not count as derived from itself.
 */
#include "qv_libtooling/IsDerivedFrom.h"

#include <set>

#include <clang/AST/DeclCXX.h>

#include "qv_libtooling/QualifiedNames.h"

namespace qv_libtooling {

namespace {

bool derivesFrom(const clang::CXXRecordDecl& cls, const std::string& baseName, const NameComparison& namesMatch,
                 const IncompleteClassHandler& onIncompleteClass, std::set<const clang::CXXRecordDecl*>& visited) {
  const clang::CXXRecordDecl* definition = cls.getDefinition();
  if (definition == nullptr) {
    return onIncompleteClass("class '" + getFullyQualifiedName(cls) + "' is declared but not defined");
  }
  // A class met again, as in a diamond, was already searched without a match.
  if (!visited.insert(definition).second) {
    return false;
  }
  for (const clang::CXXBaseSpecifier& base : definition->bases()) {
    const clang::CXXRecordDecl* baseClass = base.getType()->getAsCXXRecordDecl();
    if (baseClass == nullptr || base.getAccessSpecifier() != clang::AS_public) {
      continue;
    }
    // For a base Box<int> the first name ends in "<int>" and the second does not, so either
    // spelling can match.
    if (namesMatch(getFullyQualifiedName(*baseClass), baseName) || namesMatch(getQualifiedName(*baseClass), baseName) ||
        derivesFrom(*baseClass, baseName, namesMatch, onIncompleteClass, visited)) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool isDerivedFrom(const clang::CXXRecordDecl* cls, const std::string& baseName, const NameComparison& namesMatch,
                   const IncompleteClassHandler& onIncompleteClass) {
  if (cls == nullptr) {
    return false;
  }
  std::set<const clang::CXXRecordDecl*> visited;
  return derivesFrom(*cls, baseName, namesMatch, onIncompleteClass, visited);
}

}  // namespace qv_libtooling
