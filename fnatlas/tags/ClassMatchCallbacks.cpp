/*
 * Connects the AST matchers to class registration: both callbacks unwrap the node bound as "class"
 * and end in registerOzkObjectVariant. A tagged class is passed without an alias. For a tagged
 * alias the class behind it is looked up first, and the alias goes along because it carries the
 * comment.
 */
#include "fnatlas/tags/ClassMatchCallbacks.h"

#include <clang/AST/ASTContext.h>
#include <clang/AST/DeclCXX.h>
#include <clang/Frontend/CompilerInstance.h>

#include "fnatlas/tags/ClassRegistration.h"
#include "fnatlas/tags/detail/BoundNode.h"

namespace fnatlas {

ClassMatchCallback::ClassMatchCallback(Records& records, const Options& /*options*/) : records_(&records) {}

void ClassMatchCallback::run(const clang::ast_matchers::MatchFinder::MatchResult& result) {
  detail::runOnBoundNode<clang::CXXRecordDecl>(result, "class", "ClassMatchCallback",
                                               [&](const clang::CXXRecordDecl& cls, const clang::ASTContext& context) {
                                                 registerOzkObjectVariant(context, nullptr, cls, *records_);
                                               });
}

ClassNameMatchCallback::ClassNameMatchCallback(Records& records, const Options& /*options*/) : records_(&records) {}

void ClassNameMatchCallback::run(const clang::ast_matchers::MatchFinder::MatchResult& result) {
  detail::runOnBoundNode<clang::TypeAliasDecl>(
      result, "class", "ClassNameMatchCallback",
      [&](const clang::TypeAliasDecl& alias, const clang::ASTContext& context) {
        // Has to run before the registration, which rejects incomplete classes. A specialization
        // that the source only names may not be instantiated yet; without a compiler it is left as
        // it is.
        if (compiler_ != nullptr && compiler_->hasSema()) {
          instantiateAliasedClass(compiler_->getSema(), alias);
        }
        registerOzkObjectVariant(context, &alias, getAliasedClass(alias, context), *records_);
      });
}

}  // namespace fnatlas
