/*
 * Records the classes that a builtin's signature reaches through boost::intrusive_ptr.
 * collectSignatureClasses passes each parameter type and the return type to collectClassOfType,
 * which gets the pointee from firstTemplateArgument. It returns without a record for other types,
 * for pointees that are not classes and for classes without a known header. Results accumulate in
 * context.records.
 */
#include "fnatlas/tags/SignatureClasses.h"

#include <clang/AST/Decl.h>
#include <clang/AST/DeclCXX.h>
#include <clang/AST/DeclTemplate.h>
#include <clang/AST/Type.h>

#include <string>

#include "fnatlas/base/TypeAliasRegistry.h"
#include "fnatlas/records/Records.h"
#include "fnatlas/tags/BuiltinCheckContext.h"
#include "fnatlas/types/ImplementationHeader.h"
#include "fnatlas/types/IntrusivePtrType.h"
#include "fnatlas/types/MangledName.h"

namespace fnatlas {
namespace {

/// The type of the first template argument of the specialization the type names, through its sugar.
clang::QualType firstTemplateArgument(clang::QualType type) {
  // Once a written specialization is found its answer is final: a first argument that is not a
  // type gives a null QualType, without a try at the class declaration below.
  if (const auto* specialization = type->getAs<clang::TemplateSpecializationType>()) {
    const auto arguments = specialization->template_arguments();
    if (!arguments.empty() && arguments.front().getKind() == clang::TemplateArgument::Type) {
      return arguments.front().getAsType();
    }
    return {};
  }
  // Reached when the type's sugar names no specialization; the class declaration still holds the
  // template arguments.
  if (const auto* record = llvm::dyn_cast_or_null<clang::ClassTemplateSpecializationDecl>(type->getAsCXXRecordDecl())) {
    const clang::TemplateArgumentList& arguments = record->getTemplateArgs();
    if (arguments.size() > 0 && arguments[0].getKind() == clang::TemplateArgument::Type) {
      return arguments[0].getAsType();
    }
  }
  return {};
}

}  // namespace

void collectSignatureClasses(const BuiltinCheckContext& context) {
  const qv_libtooling::IncompleteClassHandler notAnObjectClass = [](const std::string&) { return false; };
  for (const clang::ParmVarDecl* parameter : context.function->parameters()) {
    collectClassOfType(parameter->getType(), context, notAnObjectClass);
  }
  collectClassOfType(context.function->getReturnType(), context, notAnObjectClass);
}

void collectClassOfType(clang::QualType type, const BuiltinCheckContext& context,
                        const qv_libtooling::IncompleteClassHandler& onIncompleteClass) {
  if (!isIntrusivePtrType(type)) {
    return;
  }
  const clang::QualType argument = firstTemplateArgument(type);
  // The null test has to come first, since a null QualType cannot be dereferenced. A pointee such
  // as int gives a null class instead.
  const clang::CXXRecordDecl* objectClass = argument.isNull() ? nullptr : argument->getAsCXXRecordDecl();
  if (objectClass == nullptr) {
    return;
  }
  const std::string header = getClassImplementationHeader(objectClass);
  if (header.empty()) {
    return;
  }
  // The header is added before the derivation test, so a class that is not an object class, or
  // counts as none because it is incomplete, still contributes its include.
  context.records.additionalIncludes.insert(header);
  if (qv_libtooling::isDerivedFrom(objectClass, "CalderWyn::ozk::OzkObject", typeNamesMatch, onIncompleteClass)) {
    context.records.usedOzkObjectTypes.insert(getMangledName(objectClass));
  }
}

}  // namespace fnatlas
