#pragma once

#include <regex>
#include <unordered_set>
#include <vector>

namespace clang {
class FunctionDecl;
}  // namespace clang

namespace fnatlas {

/// Results of callsFunctionMatching.
inline constexpr int kNoMatchingCall = 0;
inline constexpr int kMatchingCall = 1;
inline constexpr int kUndecidedCall = 2;

/// What one call-graph walk from a function reached.
struct CalleeSets {
  /// The defining declarations whose bodies were walked, without the root declaration itself.
  std::unordered_set<const clang::FunctionDecl*> walkedFunctions;
  /// The declarations, as met, of called, named or constructing functions without a body in the translation unit.
  std::unordered_set<const clang::FunctionDecl*> unresolvedFunctions;
};

/// Walks the function and, transitively, every function it calls, names or constructs objects with whose body the
/// translation unit holds. Each body and initializer is walked once per AST: what a walk meets is kept with the AST
/// until it is destroyed, so later searches from other roots only follow what earlier ones found. Searches on one
/// AST must not run concurrently; distinct ASTs may be searched from distinct threads.
CalleeSets collectCallees(const clang::FunctionDecl* function);

/// kMatchingCall when the fully qualified name of a walked function matches one of the patterns (std::regex_search),
/// kNoMatchingCall when none does, kUndecidedCall when some reachable function has no body (decided first, and the
/// search stops at the first one). Walks and qualified names are shared with collectCallees.
///
/// `function` must not be null. Exceptions of the pattern matcher reach the caller, which must not let them
/// travel on through Clang frames.
int callsFunctionMatching(const clang::FunctionDecl* function, const std::vector<std::regex>& patterns);

}  // namespace fnatlas
