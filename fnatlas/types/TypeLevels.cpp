/*
 * Peels pointers and arrays off a type one at a time, working on canonical types so that typedefs
 * do not hide a step. The name lookup builds on getTypeAtLevel, while isConstAtLevel has its own
 * walk because the other one discards the qualifiers it must report.
 */
#include "fnatlas/types/TypeLevels.h"

#include <clang/AST/ASTContext.h>
#include <clang/AST/Decl.h>

namespace fnatlas {

clang::QualType getTypeAtLevel(clang::QualType type, int levels) {
  if (type.isNull()) {
    return {};
  }
  for (int level = 0; level < levels; ++level) {
    const clang::QualType canonical = type.getCanonicalType();
    if (const auto* pointer = llvm::dyn_cast<clang::PointerType>(canonical)) {
      type = pointer->getPointeeType().getCanonicalType().getUnqualifiedType();
    } else if (const auto* array = llvm::dyn_cast<clang::ArrayType>(canonical)) {
      type = array->getElementType().getCanonicalType().getUnqualifiedType();
    } else {
      // Asking for more steps than the type has gives null, which getTypeNameAtLevel turns into an
      // empty name.
      return {};
    }
  }
  // Needed for level 0, where the loop has not run: const int comes back as int.
  return type.getCanonicalType().getUnqualifiedType();
}

std::string getTypeNameAtLevel(clang::QualType type, int levels, const clang::Decl& declaration) {
  const clang::QualType reached = getTypeAtLevel(type, levels);
  if (reached.isNull()) {
    return {};
  }
  return reached.getAsString(declaration.getASTContext().getPrintingPolicy());
}

bool isConstAtLevel(clang::QualType type, int levels) {
  if (type.isNull()) {
    return false;
  }
  for (int level = 0; level < levels; ++level) {
    const clang::QualType canonical = type.getCanonicalType();
    if (const auto* pointer = llvm::dyn_cast<clang::PointerType>(canonical)) {
      // The pointee keeps its qualifiers, so const char* at level 1 answers true, while the array
      // branch strips them and const char[4] answers false.
      type = pointer->getPointeeType();
    } else if (const auto* array = llvm::dyn_cast<clang::ArrayType>(canonical)) {
      type = array->getElementType().getCanonicalType().getUnqualifiedType();
    }
  }
  // With too few steps the last type reached is tested: const int at level 1 gives true. A caller
  // that needs the level to exist must check that separately, for example through the type's name.
  return type.isConstQualified();
}

}  // namespace fnatlas
