#pragma once

#include <string>
#include <vector>

#include <clang/AST/TemplateBase.h>
#include <clang/AST/Type.h>
#include <llvm/ADT/ArrayRef.h>

namespace clang {
class ASTContext;
class NestedNameSpecifier;
}  // namespace clang

namespace fnatlas {

// Spelling of dependent types as C++ source for generated code, with the template type parameters replaced by
// the template-argument texts of one variant (text i stands for the parameter of index i). Every form that
// cannot be spelled throws std::invalid_argument; callers fall back to decltype-based texts.

/// The text of an elaborated-type keyword with its trailing blank ("struct ", "typename ", "" for none).
const char* spellTagKeyword(clang::ElaboratedTypeKeyword keyword);

/// Spells one type node, without the qualifiers of the QualType that holds it.
std::string spellType(const clang::Type* type, const clang::ASTContext& context,
                      const std::vector<std::string>& templateArguments);

/// Spells a type with its local qualifiers written after it (" volatile", then " const").
std::string spellQualType(clang::QualType type, const clang::ASTContext& context,
                          const std::vector<std::string>& templateArguments);

/// Spells "<" + the arguments joined with "," + ">".
std::string spellTemplateArgumentList(llvm::ArrayRef<clang::TemplateArgument> arguments,
                                      const clang::ASTContext& context,
                                      const std::vector<std::string>& templateArguments);

/// Spells the components of a qualifier from the outermost to the innermost, each followed by "::".
std::string spellNestedNameSpecifier(const clang::NestedNameSpecifier* qualifier, const clang::ASTContext& context,
                                     const std::vector<std::string>& templateArguments);

/// spellQualType with a verbose-log line on success and on failure; the failure is thrown on.
std::string substituteTemplateArguments(clang::QualType type, const clang::ASTContext& context,
                                        const std::vector<std::string>& templateArguments);

}  // namespace fnatlas
