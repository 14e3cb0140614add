/*
 * Turns the default value expression of a flag argument into text. Constant evaluation comes
 * first, and its value is rendered by kind; if that fails or gives a struct, casts and
 * one-argument constructions are peeled off and the inner expression is tried. The rendering can
 * return to evaluateFlagDefault when a value refers to an enumerator or a structured binding. An
 * expression that can be neither evaluated nor peeled ends in an error report.
 */
#include "fnatlas/types/FlagDefault.h"

#include <cstdint>

#include <clang/AST/APValue.h>
#include <clang/AST/ASTContext.h>
#include <clang/AST/DeclCXX.h>
#include <clang/AST/Expr.h>
#include <clang/AST/ExprCXX.h>
#include <llvm/Support/raw_ostream.h>

#include "fnatlas/base/ReportError.h"
#include "qv_libtooling/SourceLocation.h"

namespace fnatlas {
namespace {

// Widens according to the value's own signedness: the 8-bit pattern 0xFF gives "-1" when signed
// and "255" when unsigned.
std::string integerText(const llvm::APSInt& value) {
  const std::int64_t number = value.isSigned() ? value.sextOrTrunc(64).getSExtValue()
                                               : static_cast<std::int64_t>(value.zextOrTrunc(64).getZExtValue());
  return std::to_string(number);
}

std::string lvalueText(const clang::APValue& value, const clang::ASTContext& context) {
  const clang::APValue::LValueBase base = value.getLValueBase();
  if (const auto* expression = base.dyn_cast<const clang::Expr*>()) {
    if (const auto* literal = llvm::dyn_cast<clang::StringLiteral>(expression)) {
      // Takes the literal's bytes without its terminating null.
      return literal->getBytes().str();
    }
  } else if (const auto* declaration = base.dyn_cast<const clang::ValueDecl*>()) {
    if (const auto* enumerator = llvm::dyn_cast<clang::EnumConstantDecl>(declaration)) {
      // Null for an enumerator without a written initializer, which then falls through to the dump
      // and empty text.
      if (const clang::Expr* initializer = enumerator->getInitExpr()) {
        return evaluateFlagDefault(initializer, context);
      }
    } else if (const auto* binding = llvm::dyn_cast<clang::BindingDecl>(declaration)) {
      if (const clang::Expr* bound = binding->getBinding()) {
        return evaluateFlagDefault(bound, context);
      }
    }
  }
  value.dump();
  return {};
}

std::string arrayText(const clang::APValue& value, const clang::ASTContext& context) {
  std::string text;
  for (unsigned i = 0; i < value.getArraySize(); ++i) {
    text += constantValueToText(
        i < value.getArrayInitializedElts() ? value.getArrayInitializedElt(i) : value.getArrayFiller(), context);
  }
  while (!text.empty() && text.back() == '\0') {
    text.pop_back();
  }
  return text;
}

// Adds both the source form and the AST dump to the message. Because it never returns,
// evaluateFlagDefault can end without a return statement.
[[noreturn]] void reportNotEvaluable(const clang::Expr& expression, const clang::ASTContext& context) {
  std::string printed;
  llvm::raw_string_ostream stream(printed);
  expression.printPretty(stream, nullptr, clang::PrintingPolicy(context.getLangOpts()), 0, "\n");
  expression.dump(stream, context);
  stream.flush();
  reportError(UNSUPPORTED_SIGNATURE_TYPE, "qvBuiltinFunction",
              "Could not evaluate default value of CalderWyn::builtin::FlagInput argument as constexpr: " + printed,
              qv_libtooling::SourceLocation(expression.getBeginLoc(), context.getSourceManager()));
}

}  // namespace

std::string evaluateFlagDefault(const clang::Expr* expression, const clang::ASTContext& context) {
  // Constant evaluation of a value-dependent expression is not defined; such a default is not evaluable.
  if (!expression->isValueDependent()) {
    clang::Expr::EvalResult result;
    // A struct has no text form of its own, so a class object built from 7 is rejected here,
    // peeled to its argument below, and yields "7".
    if (expression->EvaluateAsConstantExpr(result, context) && !result.Val.isStruct()) {
      return constantValueToText(result.Val, context);
    }
  }
  // Each step goes to a smaller subexpression, so the peeling ends.
  if (const auto* cast = llvm::dyn_cast<clang::CastExpr>(expression)) {
    return evaluateFlagDefault(cast->getSubExpr(), context);
  }
  if (const auto* construction = llvm::dyn_cast<clang::CXXConstructExpr>(expression)) {
    if (construction->getNumArgs() == 1) {
      return evaluateFlagDefault(construction->getArg(0), context);
    }
  }
  reportNotEvaluable(*expression, context);
}

std::string constantValueToText(const clang::APValue& value, const clang::ASTContext& context) {
  switch (value.getKind()) {
    case clang::APValue::Int:
      return integerText(value.getInt());
    case clang::APValue::LValue:
      return lvalueText(value, context);
    case clang::APValue::Array:
      return arrayText(value, context);
    // Kinds without a text form, floating point among them, are dumped and yield empty text
    // instead of an error.
    default:
      value.dump();
      return {};
  }
}

}  // namespace fnatlas
