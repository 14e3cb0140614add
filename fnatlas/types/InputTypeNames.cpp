/*
 * Turns each parameter of an implementation into type text for generated code and collects the
 * defaults of flag parameters on the way. getInputTypeNames spells a parameter, compares its
 * unqualified name with the flag class, and evaluates the default only on a match. Types that do
 * not depend on template parameters are printed canonically; dependent ones go through
 * substitution, with a decltype expression as the fallback. Problems with a flag's default end in
 * a fatal error, so a returned result is complete.
 */
#include "fnatlas/types/InputTypeNames.h"

#include <stdexcept>

#include <clang/AST/ASTContext.h>
#include <clang/AST/Decl.h>

#include "fnatlas/base/ReportError.h"
#include "fnatlas/base/TypeAliasRegistry.h"
#include "fnatlas/types/DecltypeAmbiguity.h"
#include "fnatlas/types/FlagDefault.h"
#include "fnatlas/types/TypeSpelling.h"
#include "qv_libtooling/SourceLocation.h"

namespace fnatlas {
namespace {

constexpr const char* kFlagClassName = "CalderWyn::builtin::FlagInput";

// The plain name serves the flag test, so that a const flag parameter is still recognised; the
// type name goes into the generated code. They are equal when qualifiers are dropped.
struct SpelledParameter {
  std::string plainName;
  std::string typeName;
};

SpelledParameter spellParameter(const clang::FunctionDecl& implementation, const clang::ParmVarDecl& parameter,
                                std::size_t position, const std::string& implementationExpression,
                                const std::vector<std::string>& templateArguments, bool dropQualifiers) {
  const clang::ASTContext& context = parameter.getASTContext();
  const clang::PrintingPolicy policy = context.getPrintingPolicy();
  // The original type is the one before array and function decay: int a[3] stays int[3] here
  // instead of becoming int*.
  const clang::QualType written = parameter.getOriginalType();
  if (written.isNull()) {
    return {};
  }
  // Only qualifiers written directly on the parameter go. For const int the plain name is int, but
  // a const hidden inside an alias survives, and so does the one in const char*, which belongs to
  // the pointee.
  const clang::QualType unqualified = written.getLocalUnqualifiedType();
  if (!written->isDependentType()) {
    std::string plainName = unqualified.getCanonicalType().getAsString(policy);
    std::string typeName = dropQualifiers ? plainName : written.getCanonicalType().getAsString(policy);
    return {std::move(plainName), std::move(typeName)};
  }
  try {
    std::string plainName = substituteTemplateArguments(unqualified, context, templateArguments);
    std::string typeName =
        dropQualifiers ? plainName : substituteTemplateArguments(written, context, templateArguments);
    return {std::move(plainName), std::move(typeName)};
  } catch (const std::invalid_argument& unsupported) {
    // The fallback takes the address of the implementation, which has no single type if several
    // overloads fit, so this check must come before the text is built.
    checkDecltypeUnambiguous(&implementation, templateArguments,
                             "Cannot determine the type of argument #" + std::to_string(position + 1) +
                                 " of template function.\n" + unsupported.what());
    // The compiler of the generated code works the type out. For position 2 the text starts with
    // GetArgType<2, while the message above counts the same argument as #3. dropQualifiers plays
    // no part, since a function's type carries no top-level qualifiers on its parameters.
    std::string typeName = "CalderWyn::builtin::fnatlas::GetArgType<" + std::to_string(position) + ",decltype(&" +
                           implementationExpression + ")>::type";
    return {"std::remove_cv_t<" + typeName + ">", typeName};
  }
}

[[noreturn]] void reportMissingDefault(const clang::ParmVarDecl& parameter, std::size_t position,
                                       const char* requirement) {
  reportError(
      UNSUPPORTED_SIGNATURE_TYPE, "qvBuiltinFunction",
      std::string("CalderWyn::builtin::FlagInput arguments must be assign a ") + requirement +
          " constexpr string.  Argument #" + std::to_string(position) + " is missing a default.",
      qv_libtooling::SourceLocation(parameter.getOuterLocStart(), parameter.getASTContext().getSourceManager()));
}

// The default expression of a flag parameter; null when it has not been parsed.
const clang::Expr* flagDefaultExpression(const clang::ParmVarDecl& parameter) {
  // Clang's getDefaultArg asserts on unparsed and uninstantiated defaults, so both cases must be
  // handled before it is called.
  if (parameter.hasUnparsedDefaultArg()) {
    return nullptr;
  }
  if (parameter.hasUninstantiatedDefaultArg()) {
    return parameter.getUninstantiatedDefaultArg();
  }
  return parameter.getDefaultArg();
}

std::string flagDefault(const clang::ParmVarDecl& parameter, std::size_t position) {
  if (!parameter.hasDefaultArg()) {
    reportMissingDefault(parameter, position, "default");
  }
  const clang::Expr* expression = flagDefaultExpression(parameter);
  // An unparsed default becomes the empty text and so meets the same fatal error as a default that
  // evaluates to nothing. This keeps the returned text non-empty.
  std::string text = expression == nullptr ? std::string() : evaluateFlagDefault(expression, parameter.getASTContext());
  if (text.empty()) {
    reportMissingDefault(parameter, position, "non-empty default");
  }
  return text;
}

}  // namespace

InputTypeNames getInputTypeNames(const clang::FunctionDecl* implementation, const std::string& implementationExpression,
                                 const std::vector<std::string>& templateArguments, int dropTopLevelQualifiers) {
  InputTypeNames result;
  for (std::size_t position = 0; position < implementation->getNumParams(); ++position) {
    const clang::ParmVarDecl& parameter = *implementation->getParamDecl(position);
    SpelledParameter spelled = spellParameter(*implementation, parameter, position, implementationExpression,
                                              templateArguments, dropTopLevelQualifiers == 1);
    if (typeNamesMatch(spelled.plainName, kFlagClassName)) {
      result.flagDefaults.emplace(position, flagDefault(parameter, position));
    }
    // Flag parameters get a type name as well, which keeps index i of typeNames in step with
    // parameter i.
    result.typeNames.push_back(std::move(spelled.typeName));
  }
  return result;
}

}  // namespace fnatlas
