/*
 * Feeds the type alias registry with pairs of a declared name and the spelling of its canonical
 * type. Both callbacks get the declaration through runOnBoundNode, AliasDeclMatchCallback for tag
 * types and AliasTypeMatchCallback for typedefs and alias declarations, and pass what they find to
 * registerSpelling. For "using Index = int;" in namespace a, the name a::Index is registered with
 * "int".
 */
#include "fnatlas/tags/TypeAliasCallbacks.h"

#include <clang/AST/ASTContext.h>
#include <clang/AST/Decl.h>

#include <string>

#include "fnatlas/base/TypeAliasRegistry.h"
#include "fnatlas/tags/detail/BoundNode.h"
#include "qv_libtooling/QualifiedNames.h"

namespace fnatlas {
namespace {

void registerSpelling(const std::string& name, clang::QualType canonicalType, const clang::ASTContext& context,
                      const qv_libtooling::SourceLocation& location) {
  // A null type has no spelling to print, so nothing is registered for it.
  if (canonicalType.isNull()) {
    return;
  }
  const std::string spelling = canonicalType.getAsString(context.getPrintingPolicy());
  if (!spelling.empty()) {
    registerTypeAlias(name, spelling, location);
  }
}

}  // namespace

void AliasDeclMatchCallback::run(const clang::ast_matchers::MatchFinder::MatchResult& result) {
  detail::runOnBoundNode<clang::TagDecl>(
      result, "decl", "AliasDeclMatchCallback",
      [](const clang::TagDecl& declaration, const clang::ASTContext& context) {
        const qv_libtooling::SourceLocation location(declaration.getLocation(), context.getSourceManager());
        // The pattern of a class template is no concrete type; its spelling would depend on its
        // own template parameters.
        if (declaration.getDescribedTemplate() != nullptr) {
          return;
        }
        // Clang creates the type node of a declaration on demand, so the pointer can be null.
        if (const clang::Type* type = declaration.getTypeForDecl()) {
          registerSpelling(qv_libtooling::getFullyQualifiedName(declaration),
                           clang::QualType(type, 0).getCanonicalType().getUnqualifiedType(), context, location);
        }
      });
}

void AliasTypeMatchCallback::run(const clang::ast_matchers::MatchFinder::MatchResult& result) {
  detail::runOnBoundNode<clang::TypedefNameDecl>(
      result, "type", "AliasTypeMatchCallback",
      [](const clang::TypedefNameDecl& declaration, const clang::ASTContext& context) {
        const qv_libtooling::SourceLocation location(declaration.getLocation(), context.getSourceManager());
        const std::string name = qv_libtooling::getFullyQualifiedName(declaration);
        if (const clang::Type* type = declaration.getTypeForDecl()) {
          registerSpelling(name, clang::QualType(type, 0).getCanonicalType(), context, location);
        }
        // The underlying type is there even when no type node exists for the alias itself. When
        // both are present, the name is registered twice, as both lead to the same canonical type.
        if (const clang::QualType aliased = declaration.getUnderlyingType(); !aliased.isNull()) {
          registerSpelling(name, aliased.getCanonicalType(), context, location);
        }
      });
}

}  // namespace fnatlas
