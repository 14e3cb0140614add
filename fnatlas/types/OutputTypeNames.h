#pragma once

#include <string>
#include <vector>

namespace clang {
class FunctionDecl;
}  // namespace clang

namespace fnatlas {

/// The return types of an implementation spelled for generated code: empty for void, else one text.
///
/// A dependent return type is spelled with the template-argument texts; when it cannot be, the text names it
/// through decltype of `implementationExpression`, after checking that this decltype is not ambiguous (a fatal
/// error 18 when it is).
std::vector<std::string> getOutputTypeNames(const clang::FunctionDecl* implementation,
                                            const std::string& implementationExpression,
                                            const std::vector<std::string>& templateArguments);

}  // namespace fnatlas
