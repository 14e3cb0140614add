#include "fnatlas/types/ForwardDeclaration.h"

#include <vector>

#include <clang/AST/Attr.h>
#include <clang/AST/Decl.h>
#include <clang/AST/DeclCXX.h>
#include <clang/AST/Type.h>

#include "fnatlas/records/JoinStrings.h"
#include "fnatlas/types/InputTypeNames.h"
#include "fnatlas/types/OutputTypeNames.h"

namespace fnatlas {
namespace {

bool isInAnonymousNamespace(const clang::FunctionDecl& function) {
  for (const clang::DeclContext* context = function.getDeclContext(); context != nullptr;
       context = context->getParent()) {
    if (const auto* enclosing = llvm::dyn_cast<clang::NamespaceDecl>(context);
        enclosing != nullptr && enclosing->isAnonymousNamespace()) {
      return true;
    }
  }
  return false;
}

// The openings of the enclosing namespaces ("namespace a" or "inline namespace v1"), innermost first; empty when a
// class or function encloses the declaration. An inline namespace is reopened as inline, so that names which
// leave it out resolve in the generated text as in the source.
std::optional<std::vector<std::string>> enclosingNamespaces(const clang::FunctionDecl& function) {
  std::vector<std::string> namespaces;
  for (const clang::DeclContext* context = function.getDeclContext(); !context->isTranslationUnit();
       context = context->getParent()) {
    if (const auto* enclosing = llvm::dyn_cast<clang::NamespaceDecl>(context)) {
      namespaces.push_back((enclosing->isInline() ? "inline namespace " : "namespace ") + enclosing->getNameAsString());
    } else if (!llvm::isa<clang::LinkageSpecDecl>(context)) {
      return std::nullopt;
    }
  }
  return namespaces;
}

bool cannotThrow(const clang::FunctionDecl& function) {
  if (function.hasAttr<clang::NoThrowAttr>()) {
    return true;
  }
  // Only a prototype written on the declaration itself counts, not one reached through a typedef.
  const auto* prototype = llvm::dyn_cast<clang::FunctionProtoType>(function.getType().getTypePtr());
  return prototype != nullptr && !prototype->hasDependentExceptionSpec() && prototype->canThrow() == clang::CT_Cannot;
}

}  // namespace

bool isExportedDecl(const clang::FunctionDecl* function) {
  return function->getLinkageAndVisibility().getVisibility() == clang::DefaultVisibility &&
         !isInAnonymousNamespace(*function) && function->getStorageClass() != clang::SC_Static;
}

std::optional<std::string> writeForwardDeclaration(const clang::FunctionDecl* function) {
  // The registration names a function by its first declaration (qv_libtooling::getFullyQualifiedFuncName); a
  // C-linkage function may be redeclared in another namespace, so the namespaces are that declaration's too.
  const std::optional<std::vector<std::string>> namespaces = enclosingNamespaces(*function->getCanonicalDecl());
  if (!namespaces) {
    return std::nullopt;
  }
  const bool cLinkage = function->isExternC() || function->isInExternCContext();

  // A C-linkage function keeps its namespaces too, so that its qualified name resolves in the generated text.
  std::string text;
  for (auto opening = namespaces->rbegin(); opening != namespaces->rend(); ++opening) {
    text += *opening + " { ";
  }
  if (cLinkage) {
    text += "extern \"C\" ";
  }
  const std::vector<std::string> returnTypes = getOutputTypeNames(function, "", {});
  text += "DLL_IMPORT_SYM ";
  text += returnTypes.empty() ? std::string("void") : returnTypes.front();
  text += " " + function->getNameAsString() + "(";
  text += joinStrings(getInputTypeNames(function, "", {}, 0).typeNames, ", ");
  text += ")";
  if (cannotThrow(*function)) {
    text += " noexcept";
  }
  text += ";";
  text.append(namespaces->size(), '}');
  return text;
}

void stripQuotes(std::string& text) {
  if (text.size() >= 2 && text.front() == text.back() && (text.front() == '"' || text.front() == '\'')) {
    text.pop_back();
    text.erase(0, 1);
  }
}

bool isEmptyText(const std::string& text) { return text.empty(); }

}  // namespace fnatlas
