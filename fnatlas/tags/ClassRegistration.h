#pragma once

#include <string>

namespace clang {
class ASTContext;
class CXXRecordDecl;
class NamedDecl;
class Sema;
class TypeAliasDecl;
}  // namespace clang

namespace qv_libtooling {
class SourceLocation;
}  // namespace qv_libtooling

namespace fnatlas {

struct Records;

/// Files `cls` as an object variant of the script-language class its qvClassName tag names; the tag is read
/// from `alias` when given (a `using` alias naming the class), else from the class itself.
///
/// The variant is named by the class's qualified name, a class template specialization with its template arguments.
/// A class template (or a class inside one), a class in an anonymous namespace or a function, a class that does not
/// derive from CalderWyn::ozk::OzkObject, or one whose hierarchy is incomplete ends the run with
/// WRONG_CLASS_REGISTRATION; a C++ class registered twice with DUPLICATE_OZKOBJECT_REG. The header of the class's
/// implementation joins the additional includes.
void registerOzkObjectVariant(const clang::ASTContext& context, const clang::TypeAliasDecl* alias,
                              const clang::CXXRecordDecl& cls, Records& records);

/// The class that the alias's type denotes; a type that denotes no class ends the run with
/// WRONG_CLASS_REGISTRATION at the alias.
const clang::CXXRecordDecl& getAliasedClass(const clang::TypeAliasDecl& alias, const clang::ASTContext& context);

/// Instantiates the class template specialization that the alias's type names, as code using the alias would, so
/// that the registration sees its definition and bases; any other type is left as it is, and a specialization that
/// cannot be instantiated stays incomplete without a message of its own.
void instantiateAliasedClass(clang::Sema& sema, const clang::TypeAliasDecl& alias);

/// The argument of the declaration's one qvClassName tag, a valid KORVEN name; any other use of the tag ends the
/// run with WRONG_TAG_USAGE.
std::string getKorvenClassName(const clang::NamedDecl& declaration, const clang::ASTContext& context);

/// Ends the run with WRONG_CLASS_REGISTRATION at `location`: "Error parsing class registration for '<qualified
/// name>'." and, when `detail` is not empty, " Detail: " and the detail.
[[noreturn]] void reportClassRegistrationError(const clang::NamedDecl& declaration,
                                               const qv_libtooling::SourceLocation& location,
                                               const std::string& detail);

}  // namespace fnatlas
