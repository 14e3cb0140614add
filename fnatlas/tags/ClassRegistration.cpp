/*
 * Registers a class as an object variant in the records, starting from the class itself or from an
 * alias that names it. registerOzkObjectVariant first rejects template patterns, classes that
 * generated code cannot name, incomplete classes and classes not derived from
 * CalderWyn::ozk::OzkObject. It then reads the qvClassName value of the registering declaration
 * and files the C++ class under that name. The code relies on reportClassRegistrationError not
 * returning, since the lines after a report use the very values it complained about.
 */
#include "fnatlas/tags/ClassRegistration.h"

#include <utility>

#include <clang/AST/ASTContext.h>
#include <clang/AST/DeclCXX.h>
#include <clang/AST/DeclTemplate.h>
#include <clang/Sema/Sema.h>

#include "fnatlas/base/ReportError.h"
#include "fnatlas/base/TypeAliasRegistry.h"
#include "fnatlas/records/KORVENClassInfo.h"
#include "fnatlas/records/RecordFiling.h"
#include "fnatlas/records/Records.h"
#include "fnatlas/tags/DoxygenComment.h"
#include "fnatlas/tags/OwnDoxygenComment.h"
#include "fnatlas/tags/TagLookup.h"
#include "fnatlas/tags/ValidateKorvenName.h"
#include "fnatlas/types/ForwardDeclaration.h"
#include "fnatlas/types/ImplementationHeader.h"
#include "fnatlas/types/MangledName.h"
#include "qv_libtooling/IsDerivedFrom.h"
#include "qv_libtooling/QualifiedNames.h"
#include "qv_libtooling/SourceLocation.h"

namespace fnatlas {
namespace {

/// The C++ name of an object variant as generated code spells it: a class template specialization keeps its
/// template arguments, so that each specialization is a variant of its own.
std::string variantName(const clang::CXXRecordDecl& cls) {
  // Without the arguments, Box<int> and Box<double> would both be called Box and could not be told
  // apart in the records.
  return llvm::isa<clang::ClassTemplateSpecializationDecl>(cls) ? qv_libtooling::getFullyQualifiedName(cls)
                                                                : qv_libtooling::getQualifiedName(cls);
}

}  // namespace

void reportClassRegistrationError(const clang::NamedDecl& declaration, const qv_libtooling::SourceLocation& location,
                                  const std::string& detail) {
  std::string message = "Error parsing class registration for '" + qv_libtooling::getQualifiedName(declaration) + "'.";
  if (!detail.empty()) {
    message += " Detail: " + detail;
  }
  reportError(WRONG_CLASS_REGISTRATION, "qvClassName", message, location);
}

const clang::CXXRecordDecl& getAliasedClass(const clang::TypeAliasDecl& alias, const clang::ASTContext& context) {
  // Null when the alias names something other than a class, such as int. The report must not
  // return then, because the pointer is dereferenced below.
  const clang::CXXRecordDecl* cls = alias.getUnderlyingType()->getAsCXXRecordDecl();
  if (cls == nullptr) {
    reportClassRegistrationError(
        alias, qv_libtooling::SourceLocation(alias.getLocation(), context.getSourceManager()),
        "qvClassName can only be used with classes or structs derived from CalderWyn::ozk::OzkObject, please check "
        "your registration. Contact corvid-desk for further assistant.");
  }
  return *cls;
}

void instantiateAliasedClass(clang::Sema& sema, const clang::TypeAliasDecl& alias) {
  const clang::QualType type = alias.getUnderlyingType();
  // A dependent type still has open template parameters, so there is nothing to instantiate yet.
  if (!type->isDependentType()) {
    // Without a diagnoser Clang instantiates what it can and reports nothing; an incomplete class is the
    // registration's to report.
    static_cast<void>(sema.isCompleteType(alias.getLocation(), type));
  }
}

std::string getKorvenClassName(const clang::NamedDecl& declaration, const clang::ASTContext& context) {
  const ParsedDoxygenComment tags = parseDoxygenComment(getOwnDoxygenComment(declaration), context.getSourceManager(),
                                                        context.getCommentCommandTraits());
  // Asks for exactly one tag with exactly one argument; the return statement dereferences the
  // first entry without a further test.
  const ParsedTagRange entries =
      getTagEntries(declaration, tags, "qvClassName", {1, 1}, {1, 1}, isEmptyText, ValidateKorvenName());
  return entries.first->second.arguments.front();
}

void registerOzkObjectVariant(const clang::ASTContext& context, const clang::TypeAliasDecl* alias,
                              const clang::CXXRecordDecl& cls, Records& records) {
  const clang::SourceManager& sourceManager = context.getSourceManager();
  // The declaration whose comment carries the tag: the alias if there is one, otherwise the class.
  // It supplies the registered name and is the one named in errors, while the bases and the
  // mangled name come from the class.
  const clang::NamedDecl& registering = alias != nullptr ? static_cast<const clang::NamedDecl&>(*alias) : cls;
  // The two locations differ only for an alias: this one is where the class is declared, the next
  // where it is registered.
  const qv_libtooling::SourceLocation classLocation(cls.getLocation(), sourceManager);
  const qv_libtooling::SourceLocation registeringLocation(registering.getLocation(), sourceManager);
  // Computed before the checks because their error messages quote it.
  std::string cppName = variantName(cls);

  // A template pattern names no type that generated code could spell or mangle.
  if (cls.isDependentContext()) {
    // Given "template <class T> struct Box", Box itself and a class nested in it are dependent and
    // end here, while Box<int> does not.
    reportClassRegistrationError(registering, classLocation,
                                 "qvClassName cannot be used to register class templates or classes inside them. "
                                 "Register a specialization of " +
                                     cppName + " instead.");
  }

  // Generated code names the class from the global namespace, which cannot reach into these.
  if (cls.isInAnonymousNamespace() || cls.getParentFunctionOrMethod() != nullptr) {
    // A non-null parent function marks a local class, which has no name outside that function.
    reportClassRegistrationError(registering, classLocation,
                                 "qvClassName cannot be used to register classes in an anonymous namespace or inside "
                                 "a function, which the generated code cannot name. Move " +
                                     cppName + " into a named namespace.");
  }

  // Passed to isDerivedFrom for classes without a definition. The lambda promises a bool but has
  // no return statement, so it too depends on the report not returning.
  const qv_libtooling::IncompleteClassHandler onIncompleteClass = [&](const std::string& description) -> bool {
    reportClassRegistrationError(registering, classLocation,
                                 "qvClassName cannot be used to register incomplete classes.  " + description);
  };
  if (!qv_libtooling::isDerivedFrom(&cls, "CalderWyn::ozk::OzkObject", typeNamesMatch, onIncompleteClass)) {
    reportClassRegistrationError(registering, classLocation,
                                 "qvClassName can only be used to register classes or structs publicly derived from "
                                 "CalderWyn::ozk::OzkObject. " +
                                     cppName + " is not such class.");
  }

  std::string korvenName = getKorvenClassName(registering, context);
  // Points at the registering declaration rather than the class, since that is where the name is
  // written.
  if (korvenName.empty()) {
    reportClassRegistrationError(registering, registeringLocation,
                                 "This class variant registration is incomplete, please contact corvid-desk");
  }
  // Built before the next call, which moves korvenName away.
  const KORVENClassInfo korvenClass(korvenName, registeringLocation);
  // cppName and korvenName are given up here, so nothing below may read them.
  addCppClass(records, korvenClass,
              CppClassInfo(std::move(cppName), classLocation, std::move(korvenName), getMangledName(&cls)));

  // An empty string means there is no header for generated code to include.
  std::string header = getClassImplementationHeader(&cls);
  if (!header.empty()) {
    records.additionalIncludes.insert(std::move(header));
  }
}

}  // namespace fnatlas
