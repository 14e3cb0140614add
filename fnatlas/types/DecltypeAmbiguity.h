#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace clang {
class ASTContext;
class FunctionDecl;
struct PrintingPolicy;
}  // namespace clang

namespace fnatlas {

/// Ends the run with fatal error 18 when decltype(&name<templateArguments...>) of the implementation could also
/// name another function template of the same qualified name; returns otherwise.
///
/// The message starts with `messagePrefix` and lists the implementation and every other candidate.
void checkDecltypeUnambiguous(const clang::FunctionDecl* implementation,
                              const std::vector<std::string>& templateArguments, const std::string& messagePrefix);

/// Writes one candidate line: "location:\t" + return type + " " + qualified name + template parameters + parameters.
std::ostream& printCandidate(std::ostream& out, const clang::FunctionDecl* function, const clang::ASTContext& context,
                             const clang::PrintingPolicy& policy);

}  // namespace fnatlas
