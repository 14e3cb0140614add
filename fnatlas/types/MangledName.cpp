/*
 * Derives a class's published name from its type-information symbol; under the Itanium ABI, struct
 * B in namespace a gives _ZTIN1a1BE.
 */
#include "fnatlas/types/MangledName.h"

#include <memory>

#include <clang/AST/ASTContext.h>
#include <clang/AST/DeclCXX.h>
#include <clang/AST/Mangle.h>
#include <llvm/Support/raw_ostream.h>

namespace fnatlas {

std::string getMangledName(const clang::CXXRecordDecl* record) {
  clang::ASTContext& context = record->getASTContext();
  // The caller owns the context that createMangleContext returns, hence the unique_ptr.
  const std::unique_ptr<clang::MangleContext> mangler(context.createMangleContext());
  if (!mangler->shouldMangleDeclName(record)) {
    const clang::IdentifierInfo* identifier = record->getIdentifier();
    // An unnamed class has no identifier and gives the empty text.
    return identifier == nullptr ? std::string() : identifier->getName().str();
  }
  std::string mangled;
  llvm::raw_string_ostream stream(mangled);
  mangler->mangleCXXRTTI(context.getRecordType(record).getUnqualifiedType(), stream);
  stream.flush();
  return mangled;
}

}  // namespace fnatlas
