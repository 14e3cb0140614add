#pragma once

#include <string>

#include <clang/AST/Type.h>

namespace clang {
class Decl;
}  // namespace clang

namespace fnatlas {

// A level is one plain-pointer or array indirection; references and other pointer-like types are not levels.

/// The canonical unqualified type reached after `levels` indirections; null when one is missing.
clang::QualType getTypeAtLevel(clang::QualType type, int levels);

/// getTypeAtLevel printed with the printing policy of `declaration`'s ASTContext; empty for a null type.
std::string getTypeNameAtLevel(clang::QualType type, int levels, const clang::Decl& declaration);

/// Whether the type reached after `levels` indirections is const, keeping a const written on a pointee but not
/// one written on an array element; a type that is no pointer or array stays at its level.
bool isConstAtLevel(clang::QualType type, int levels);

}  // namespace fnatlas
