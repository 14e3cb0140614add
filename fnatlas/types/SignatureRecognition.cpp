/*
 * Recognises two fixed function shapes by comparing types after a given number of pointer or array
 * steps. Each public test checks the parameter count first, because the later steps index
 * parameters directly, and then matches names through getTypeNameAtLevel and typeNamesMatch. Those
 * names carry no top-level qualifiers, so a const that matters needs its own check.
 */
#include "fnatlas/types/SignatureRecognition.h"

#include <clang/AST/Decl.h>

#include "fnatlas/base/TypeAliasRegistry.h"
#include "fnatlas/types/TypeLevels.h"
#include "fnatlas/types/detail/DeclaredFunctionType.h"

namespace fnatlas {
namespace {

bool matchesAtLevel(const char* expected, clang::QualType type, int levels, const clang::FunctionDecl& function) {
  // A missing level has no name, and no name matches.
  const std::string name = getTypeNameAtLevel(type, levels, function);
  return !name.empty() && typeNamesMatch(expected, name);
}

// Parameters counted from 1, as the parameter type as written.
bool parameterMatchesAtLevel(const clang::FunctionDecl& function, unsigned number, int levels, const char* expected) {
  // The original type keeps a parameter written as an array, so kqArray* out[] takes two steps to
  // kqArray just as kqArray** does.
  return matchesAtLevel(expected, function.getParamDecl(number - 1)->getOriginalType(), levels, function);
}

}  // namespace

bool isDefault4ArgSignature(const clang::FunctionDecl* function) {
  const clang::FunctionType* functionType = detail::getDeclaredFunctionType(*function);
  if (function->getNumParams() != 4 || functionType == nullptr || functionType->getReturnType().isNull()) {
    return false;
  }
  if (!functionType->getReturnType().getCanonicalType()->isVoidType()) {
    return false;
  }
  // Level 0 is the parameter's own type, so const int passes as int. For the fourth parameter,
  // const kqArray** reaches kqArray in two steps and matches too.
  if (!parameterMatchesAtLevel(*function, 1, 0, "int") || !parameterMatchesAtLevel(*function, 3, 0, "int") ||
      !parameterMatchesAtLevel(*function, 4, 2, "kqArray")) {
    return false;
  }
  // The smart pointer replaces the inner raw pointer, so it is found one step in rather than two.
  return parameterMatchesAtLevel(*function, 2, 2, "kqArray") ||
         parameterMatchesAtLevel(*function, 2, 1, "matrix::unique_kqarray_ptr");
}

bool isDispatcherExtensionSignature(const clang::FunctionDecl* function) {
  const clang::FunctionType* functionType = detail::getDeclaredFunctionType(*function);
  if (function->getNumParams() != 2 || functionType == nullptr) {
    return false;
  }
  // The name comparison below would accept a plain fl::uchar*, since it ignores qualifiers; this
  // line is what demands the const pointee.
  if (!isConstAtLevel(function->getParamDecl(1)->getOriginalType(), 1)) {
    return false;
  }
  return matchesAtLevel("Klm_file", functionType->getReturnType(), 1, *function) &&
         parameterMatchesAtLevel(*function, 1, 1, "Kdispatcher") &&
         parameterMatchesAtLevel(*function, 2, 1, "fl::uchar");
}

}  // namespace fnatlas
