#include "fnatlas/tags/ClassMatchCallbacks.h"

#include <clang/AST/ASTContext.h>
#include <clang/AST/DeclCXX.h>

#include "fnatlas/tags/ClassRegistration.h"
#include "fnatlas/tags/detail/NoExceptionsIntoClang.h"

namespace fnatlas {

ClassMatchCallback::ClassMatchCallback(Records& records, const Options& /*options*/)
    : records_(&records) {}

void ClassMatchCallback::run(const clang::ast_matchers::MatchFinder::MatchResult& result) {
  const auto* cls = result.Nodes.getNodeAs<clang::CXXRecordDecl>("class");
  if (cls == nullptr || result.Context == nullptr) {
    return;
  }
  detail::runWithoutExceptions("ClassMatchCallback",
                               [&] { registerOzkObjectVariant(*result.Context, nullptr, *cls, *records_); });
}

ClassNameMatchCallback::ClassNameMatchCallback(Records& records, const Options& /*options*/)
    : records_(&records) {}

void ClassNameMatchCallback::run(const clang::ast_matchers::MatchFinder::MatchResult& result) {
  const auto* alias = result.Nodes.getNodeAs<clang::TypeAliasDecl>("class");
  if (alias == nullptr || result.Context == nullptr) {
    return;
  }
  detail::runWithoutExceptions("ClassNameMatchCallback", [&] {
    registerOzkObjectVariant(*result.Context, alias, getAliasedClass(*alias, *result.Context), *records_);
  });
}

}  // namespace fnatlas
