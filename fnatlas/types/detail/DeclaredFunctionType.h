#pragma once

namespace clang {
class FunctionDecl;
class FunctionType;
}  // namespace clang

namespace fnatlas::detail {

/// The declared type of a function when it is directly a function type, else that type with all sugar removed.
const clang::FunctionType* getDeclaredFunctionType(const clang::FunctionDecl& function);

}  // namespace fnatlas::detail
