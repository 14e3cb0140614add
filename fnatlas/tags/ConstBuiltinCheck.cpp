/*
 * Decides whether a builtin's implementation may be recorded as free of side effects.
 * checkIsConstBuiltin goes through the implementation's declarations, then those of its primary
 * template, and stops at the first that settles the matter. Each candidate goes through
 * checkIsConstParameters, which looks at the attribute, the template arguments and the parameters
 * in that order, and ends in a report that does not return when a marked declaration fails. If
 * nothing settles, the signature keeps the flag it came with.
 */
#include "fnatlas/tags/ConstBuiltinCheck.h"

#include <clang/AST/ASTContext.h>
#include <clang/AST/Attr.h>
#include <clang/AST/Decl.h>
#include <clang/AST/DeclTemplate.h>

#include <unordered_set>

#include "fnatlas/base/ReportError.h"
#include "fnatlas/records/BuiltinSignature.h"
#include "fnatlas/tags/VariantCheckContext.h"
#include "qv_libtooling/QualifiedNames.h"

namespace fnatlas {
namespace {

const char* const kMessageStart = "Cannot be declared as BUILTIN_IS_CONST: ";
const char* const kOnlyArithmetic =
    ": because only arithmetic, boolean, or char types are permitted as input parameters.\n";

// The only template-argument spellings a const builtin accepts, character for character.
bool isConstTParamTypeName(const std::string& value) {
  static const std::unordered_set<std::string> names = {
      "bool",
      "char",
      "fl::uchar",
      "int8_t",
      "int16_t",
      "int32_t",
      "int64_t",
      "uint8_t",
      "uint16_t",
      "uint32_t",
      "uint64_t",
      "std::complex<int8_t>",
      "std::complex<uint8_t>",
      "std::complex<int16_t>",
      "std::complex<uint16_t>",
      "std::complex<int32_t>",
      "std::complex<uint32_t>",
      "std::complex<int64_t>",
      "std::complex<uint64_t>",
      "float",
      "double",
      "std::complex<float>",
      "std::complex<double>",
  };
  // The text is compared, not the type it denotes, so "int" is refused although "int32_t" passes.
  return names.contains(value);
}

// Arithmetic (bool and character types included), or a bare template type parameter, which the template
// arguments cover.
bool isAllowedParameterType(const clang::ParmVarDecl& parameter) {
  // The canonical type sees through typedefs and loses its outer const: const int32_t passes as a
  // plain integer, while const int32_t& is still a reference and is refused. Likewise T passes but
  // T* does not.
  const clang::QualType type = parameter.getType().getCanonicalType().getUnqualifiedType();
  return type->isArithmeticType() || llvm::isa<clang::TemplateTypeParmType>(type);
}

// The value arrives as plain text without a position of its own, so the report points at the start
// of the function.
[[noreturn]] void reportBadTemplateArgument(const clang::FunctionDecl& function, const std::string& value) {
  reportError(
      CONST_BUILTIN_WITH_INVALID_ARG, "qvTParam",
      kMessageStart + function.getQualifiedNameAsString() + kOnlyArithmetic + "You used \"" + value +
          "\" as value for 'qvTParam' doxygen tag.\n"
          "Possible fixes:\n"
          "1. remove the BUILTIN_IS_CONST qualifier.\n"
          "2. split the function into two, one with the BUILTIN_IS_CONST qualifer, and one without the "
          "qualifier, and specify only valid qvTParams (arithmetic, boolean, or char) with the function "
          "using the BUILTIN_IS_CONST qualifier\n",
      qv_libtooling::SourceLocation(function.getSourceRange().getBegin(), function.getASTContext().getSourceManager()));
}

[[noreturn]] void reportBadParameter(const clang::FunctionDecl& function, const clang::ParmVarDecl& parameter,
                                     bool functionIsDefined) {
  std::string message = kMessageStart + qv_libtooling::getFullyQualifiedFuncName(function, {}) + kOnlyArithmetic;
  // Dropping the parameter name is suggested only for a defined function, because only there does
  // checkIsConstParameters let an unnamed parameter through.
  if (functionIsDefined) {
    message += "Possible fixes:\n1. remove the BUILTIN_IS_CONST qualifier.\n2. remove the parameter name (" +
               parameter.getNameAsString() + ") to make it obvious the invalid arguments are unused.";
  } else {
    message += "Possible fix: remove the BUILTIN_IS_CONST qualifier.\n";
  }
  reportError(CONST_BUILTIN_WITH_INVALID_ARG, "", message, getParameterLocation(function, parameter));
}

bool isConstexprOrConsteval(const clang::FunctionDecl& function) {
  return function.getConstexprKind() != clang::ConstexprSpecKind::Unspecified;
}

}  // namespace

bool checkIsConstParameters(const clang::FunctionDecl& function, const std::vector<std::string>& templateArguments) {
  if (!function.hasAttr<clang::ConstAttr>()) {
    return false;
  }
  for (const std::string& value : templateArguments) {
    if (!isConstTParamTypeName(value)) {
      reportBadTemplateArgument(function, value);
    }
  }
  // True when any redeclaration has a body, not just this one, whereas the parameter names below
  // are read from this declaration.
  const bool isDefined = function.isDefined();
  for (const clang::ParmVarDecl* parameter : function.parameters()) {
    if (isAllowedParameterType(*parameter)) {
      continue;
    }
    // An unnamed parameter of a defined function is visibly unused, so its type does not matter.
    if (!isDefined || !parameter->getName().empty()) {
      reportBadParameter(function, *parameter, isDefined);
    }
  }
  return true;
}

std::optional<qv_libtooling::SourceLocation> getParameterLocation(const clang::FunctionDecl& function,
                                                                  const clang::ParmVarDecl& parameter) {
  const clang::SourceManager& sourceManager = function.getASTContext().getSourceManager();
  // Both ends of a range must be valid for it to be used, although only its start is returned.
  for (const clang::SourceRange range : {parameter.getSourceRange(), function.getSourceRange()}) {
    if (range.getBegin().isValid() && range.getEnd().isValid()) {
      return qv_libtooling::SourceLocation(range.getBegin(), sourceManager);
    }
  }
  return std::nullopt;
}

void checkIsConstBuiltin(const VariantCheckContext& context) {
  const clang::FunctionDecl& implementation = *context.function;
  // A constexpr declaration settles the matter before its parameters are looked at, so a const
  // attribute beside it is not checked. The flag is only ever cleared here, never set to true.
  const auto settles = [&context](const clang::FunctionDecl& declaration, bool constexprCounts) {
    if ((constexprCounts && isConstexprOrConsteval(declaration)) ||
        checkIsConstParameters(declaration, context.templateArguments)) {
      context.signature->setMayHaveSideEffects(false);
      return true;
    }
    return false;
  };
  for (const clang::FunctionDecl* declaration : implementation.redecls()) {
    if (settles(*declaration, true)) {
      return;
    }
  }
  // An instance of a function template also carries the promise of the template's declarations.
  if (const clang::FunctionTemplateDecl* functionTemplate = implementation.getPrimaryTemplate()) {
    for (const clang::RedeclarableTemplateDecl* declaration : functionTemplate->redecls()) {
      // The template's own declaration still has T where the instance has a concrete type, which
      // is why a bare template parameter must be allowed. Constexpr does not count here; only the
      // const attribute does.
      if (settles(*llvm::cast<clang::FunctionDecl>(declaration->getTemplatedDecl()), false)) {
        return;
      }
    }
  }
}

}  // namespace fnatlas
