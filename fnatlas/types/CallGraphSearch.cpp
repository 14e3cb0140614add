#include "fnatlas/types/CallGraphSearch.h"

#include <clang/AST/DeclCXX.h>
#include <clang/AST/ExprCXX.h>
#include <clang/AST/RecursiveASTVisitor.h>

#include <algorithm>
#include <string>

#include "qv_libtooling/QualifiedNames.h"

namespace fnatlas {
namespace {

// Walks the bodies of every function reached from the root, each once, and files the functions without a body.
class CallGraphVisitor : public clang::RecursiveASTVisitor<CallGraphVisitor> {
 public:
  bool shouldVisitTemplateInstantiations() const { return true; }

  // Records one reached function: walks its definition's body the first time, or files it as unresolved.
  void addFunction(const clang::FunctionDecl* function) {
    if (function == nullptr) {
      return;
    }
    const clang::FunctionDecl* definition = nullptr;
    if (!function->hasBody(definition)) {
      callees.unresolvedFunctions.insert(function);
      return;
    }
    if (callees.walkedFunctions.insert(definition).second) {
      TraverseStmt(definition->getBody());
    }
  }

  bool VisitCallExpr(clang::CallExpr* call) {
    addFunction(llvm::dyn_cast_or_null<clang::FunctionDecl>(call->getCalleeDecl()));
    return true;
  }

  bool VisitDeclRefExpr(clang::DeclRefExpr* reference) {
    addFunction(llvm::dyn_cast<clang::FunctionDecl>(reference->getDecl()));
    return true;
  }

  bool VisitCXXConstructExpr(clang::CXXConstructExpr* construction) {
    const clang::CXXConstructorDecl* named = construction->getConstructor();
    if (named == nullptr) {
      return true;
    }
    // The named constructor and those it delegates through; the final target is itself a construction. A
    // delegation cycle (ill-formed code) ends at the first constructor met again.
    std::vector<const clang::CXXConstructorDecl*> constructors = {definitionOf(named)};
    for (const clang::CXXConstructorDecl* current = constructors.front(); current->isDelegatingConstructor();) {
      current = definitionOf(current->getTargetConstructor());
      if (current == nullptr || !current->isDelegatingConstructor() ||
          std::find(constructors.begin(), constructors.end(), current) != constructors.end()) {
        break;
      }
      constructors.push_back(current);
    }
    for (const clang::CXXConstructorDecl* constructor : constructors) {
      addFunction(constructor);
      walkInitializers(constructor);
      addFunction(named->getParent()->getDestructor());
    }
    return true;
  }

  bool VisitCXXDefaultInitExpr(clang::CXXDefaultInitExpr* defaultInit) {
    walkOnce(defaultInit->getExpr());
    return true;
  }

  CalleeSets callees;

 private:
  // Initializers live on the defining declaration only.
  static const clang::CXXConstructorDecl* definitionOf(const clang::CXXConstructorDecl* constructor) {
    if (constructor == nullptr) {
      return nullptr;
    }
    const clang::FunctionDecl* definition = nullptr;
    return constructor->isDefined(definition) ? llvm::cast<clang::CXXConstructorDecl>(definition) : constructor;
  }

  void walkInitializers(const clang::CXXConstructorDecl* constructor) {
    for (const clang::CXXCtorInitializer* initializer : constructor->inits()) {
      walkOnce(initializer->getInit());
    }
  }

  // Walks an initializer expression unless its walk is already in progress: an initializer that constructs an
  // object of its own class again would otherwise re-enter itself without end.
  void walkOnce(const clang::Expr* expression) {
    if (expression == nullptr || !initializersInProgress.insert(expression).second) {
      return;
    }
    TraverseStmt(const_cast<clang::Expr*>(expression));
    initializersInProgress.erase(expression);
  }

  std::unordered_set<const clang::Expr*> initializersInProgress;
};

}  // namespace

CalleeSets collectCallees(const clang::FunctionDecl* function) {
  CallGraphVisitor visitor;
  visitor.addFunction(function);
  visitor.TraverseDecl(const_cast<clang::FunctionDecl*>(function));
  visitor.callees.walkedFunctions.erase(function);
  return std::move(visitor.callees);
}

int callsFunctionMatching(const clang::FunctionDecl* function, const std::vector<std::regex>& patterns) {
  const CalleeSets callees = collectCallees(function);
  if (!callees.unresolvedFunctions.empty()) {
    return kUndecidedCall;
  }
  for (const clang::FunctionDecl* walked : callees.walkedFunctions) {
    const std::string name = qv_libtooling::getFullyQualifiedFuncName(*walked, {});
    for (const std::regex& pattern : patterns) {
      if (std::regex_search(name, pattern)) {
        return kMatchingCall;
      }
    }
  }
  return kNoMatchingCall;
}

}  // namespace fnatlas
