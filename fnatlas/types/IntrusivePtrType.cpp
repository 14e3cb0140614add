/*
 * Recognises the pointer class by its template's qualified name, so the element type does not
 * matter.
 */
#include "fnatlas/types/IntrusivePtrType.h"

#include <clang/AST/DeclTemplate.h>

#include "fnatlas/base/TypeAliasRegistry.h"

namespace fnatlas {

bool isIntrusivePtrType(clang::QualType type) {
  if (type.isNull()) {
    return false;
  }
  // Typedefs are looked through here; a type that is no class yields null, which the cast passes
  // on.
  const auto* specialization =
      llvm::dyn_cast_or_null<clang::ClassTemplateSpecializationDecl>(type->getAsCXXRecordDecl());
  if (specialization == nullptr) {
    return false;
  }
  const clang::ClassTemplateDecl* specializedTemplate = specialization->getSpecializedTemplate();
  return specializedTemplate != nullptr &&
         typeNamesMatch("boost::intrusive_ptr", specializedTemplate->getQualifiedNameAsString());
}

}  // namespace fnatlas
