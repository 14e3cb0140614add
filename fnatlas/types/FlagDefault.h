#pragma once

#include <string>

namespace clang {
class APValue;
class ASTContext;
class Expr;
}  // namespace clang

namespace fnatlas {

/// The text of a flag argument's default: the constant value of `expression`, looking through casts and
/// one-argument constructions when the whole is not a constant that can be written as text.
///
/// An expression that is none of these is fatal error 7. A value-dependent expression is never evaluated.
/// The result may be empty (a value that has no text form; its dump then goes to standard error).
std::string evaluateFlagDefault(const clang::Expr* expression, const clang::ASTContext& context);

/// The text of a constant value: an integer in decimal, the bytes of a string literal, the joined texts of an
/// array's elements; the empty text (and the value's dump on standard error) for every other value.
std::string constantValueToText(const clang::APValue& value, const clang::ASTContext& context);

}  // namespace fnatlas
