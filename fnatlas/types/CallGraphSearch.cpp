/*
 * Finds the functions reachable from a root function and matches their qualified names against
 * patterns. EdgeVisitor lists what a single piece of code meets, CallGraph caches those lists for
 * the AST, and CalleeSearch follows them with a work list until nothing is pending or, on request,
 * a function without a body turns up. Both entry points fetch the same CallGraph through astState,
 * so a later search reuses the walks and names of earlier ones.
 */
#include "fnatlas/types/CallGraphSearch.h"

#include <clang/AST/ASTContext.h>
#include <clang/AST/DeclCXX.h>
#include <clang/AST/ExprCXX.h>
#include <clang/AST/RecursiveASTVisitor.h>

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <variant>

#include "fnatlas/types/AstState.h"
#include "qv_libtooling/QualifiedNames.h"

namespace fnatlas {
namespace {

/// What one walk of a body, an initializer or a root declaration meets: the functions called, named or constructing
/// objects (as met), and the initializer expressions those constructions run. Each is listed once.
struct WalkEdges {
  std::vector<const clang::FunctionDecl*> functions;
  std::vector<const clang::Expr*> initializers;
};

// Walks one body, initializer or declaration and lists what it meets without following it.
class EdgeVisitor : public clang::RecursiveASTVisitor<EdgeVisitor> {
 public:
  // By default the visitor sees templates only as written; calls inside implicit instantiations
  // would be missed without this.
  bool shouldVisitTemplateInstantiations() const { return true; }

  bool VisitCallExpr(clang::CallExpr* call) {
    // A call through a function pointer variable resolves to the variable, so the cast yields null
    // and no edge is added.
    meet(llvm::dyn_cast_or_null<clang::FunctionDecl>(call->getCalleeDecl()));
    return true;
  }

  // Counts functions that are merely named, such as one passed as a callback, since they may be
  // called later.
  bool VisitDeclRefExpr(clang::DeclRefExpr* reference) {
    meet(llvm::dyn_cast<clang::FunctionDecl>(reference->getDecl()));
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
    // Stops before the final target: if A(int) delegates to A(int, int), which delegates to A(int,
    // int, int), the list holds the first two. The third is a construct expression in the second
    // one's initializer and is met when that initializer is walked.
    for (const clang::CXXConstructorDecl* current = constructors.front(); current->isDelegatingConstructor();) {
      current = definitionOf(current->getTargetConstructor());
      if (current == nullptr || !current->isDelegatingConstructor() ||
          std::find(constructors.begin(), constructors.end(), current) != constructors.end()) {
        break;
      }
      constructors.push_back(current);
    }
    for (const clang::CXXConstructorDecl* constructor : constructors) {
      meet(constructor);
      for (const clang::CXXCtorInitializer* initializer : constructor->inits()) {
        // Initializers are not part of the constructor's body, so walking the body alone would
        // miss the calls they make.
        meet(initializer->getInit());
      }
      // The constructed object is destroyed at some point, but no call expression says so. Null,
      // when no destructor is declared, is ignored by meet.
      meet(named->getParent()->getDestructor());
    }
    return true;
  }

  // The visitor does not by default descend from the use of a default member initializer into its
  // expression, so the expression is listed here.
  bool VisitCXXDefaultInitExpr(clang::CXXDefaultInitExpr* defaultInit) {
    meet(defaultInit->getExpr());
    return true;
  }

  WalkEdges edges;

 private:
  // Initializers live on the defining declaration only.
  static const clang::CXXConstructorDecl* definitionOf(const clang::CXXConstructorDecl* constructor) {
    if (constructor == nullptr) {
      return nullptr;
    }
    const clang::FunctionDecl* definition = nullptr;
    // Without a definition the given declaration comes back; it has no initializers, so it does
    // not count as delegating.
    return constructor->isDefined(definition) ? llvm::cast<clang::CXXConstructorDecl>(definition) : constructor;
  }

  void meet(const clang::FunctionDecl* function) {
    // The set filters repeats while the vector keeps the order of meeting.
    if (function != nullptr && metFunctions_.insert(function).second) {
      edges.functions.push_back(function);
    }
  }

  void meet(const clang::Expr* initializer) {
    if (initializer != nullptr && metInitializers_.insert(initializer).second) {
      edges.initializers.push_back(initializer);
    }
  }

  std::unordered_set<const clang::FunctionDecl*> metFunctions_;
  std::unordered_set<const clang::Expr*> metInitializers_;
};

/// The walks of one translation unit, each done once and kept for every later search, with the qualified names of
/// the functions searched by name.
class CallGraph {
 public:
  // Covers only the given statement. The returned reference stays valid while the graph lives,
  // because unordered_map never moves its elements when it grows.
  const WalkEdges& edgesOf(const clang::Stmt* walked) {
    return edgesFor(walked, [walked](EdgeVisitor& visitor) { visitor.TraverseStmt(const_cast<clang::Stmt*>(walked)); });
  }

  const WalkEdges& edgesOfDeclaration(const clang::FunctionDecl* root) {
    return edgesFor(root,
                    [root](EdgeVisitor& visitor) { visitor.TraverseDecl(const_cast<clang::FunctionDecl*>(root)); });
  }

  const std::string& qualifiedName(const clang::FunctionDecl* function) {
    auto [it, inserted] = names_.try_emplace(function);
    if (inserted) {
      it->second = qv_libtooling::getFullyQualifiedFuncName(*function, {});
    }
    return it->second;
  }

 private:
  using WalkKey = std::variant<const clang::Stmt*, const clang::FunctionDecl*>;
  // Hashes the address alone; equality of the variant still tells a statement key from a
  // declaration key.
  struct WalkKeyHash {
    std::size_t operator()(const WalkKey& key) const {
      return std::visit([](const void* pointer) { return std::hash<const void*>()(pointer); }, key);
    }
  };

  template <class Walk>
  const WalkEdges& edgesFor(WalkKey key, Walk&& walk) {
    // The iterator survives the walk because an EdgeVisitor never touches the graph, so no
    // insertion can rehash the map in between.
    auto [it, inserted] = edges_.try_emplace(key);
    if (inserted) {
      EdgeVisitor visitor;
      walk(visitor);
      it->second = std::move(visitor.edges);
    }
    return it->second;
  }

  std::unordered_map<WalkKey, WalkEdges, WalkKeyHash> edges_;
  std::unordered_map<const clang::FunctionDecl*, std::string> names_;
};

// Follows the remembered walks from a root: each reached body and initializer is taken once per search.
class CalleeSearch {
 public:
  CalleeSearch(CallGraph& graph, bool stopAtUnresolved) : graph_(graph), stopAtUnresolved_(stopAtUnresolved) {}

  void run(const clang::FunctionDecl* root) {
    // Reaching the root queues its body, or records the root as unresolved. Walking the
    // declaration as well adds what lies outside the body, such as written constructor
    // initializers and default arguments.
    reach(root);
    follow(graph_.edgesOfDeclaration(root));
    while (!pending_.empty() && !stopped()) {
      // Refers to the graph's own entry, not the work list slot, so popping and later growth of
      // the list leave it valid.
      const WalkEdges& edges = *pending_.back();
      pending_.pop_back();
      follow(edges);
    }
  }

  CalleeSets callees;

 private:
  // Tested between walks only, so the edges in hand are finished and more than one unresolved
  // function may be recorded.
  bool stopped() const { return stopAtUnresolved_ && !callees.unresolvedFunctions.empty(); }

  void reach(const clang::FunctionDecl* function) {
    const clang::FunctionDecl* definition = nullptr;
    if (!function->hasBody(definition)) {
      callees.unresolvedFunctions.insert(function);
    } else if (callees.walkedFunctions.insert(definition).second) {
      pending_.push_back(&graph_.edgesOf(definition->getBody()));
    }
  }

  void follow(const WalkEdges& edges) {
    for (const clang::FunctionDecl* function : edges.functions) {
      reach(function);
    }
    for (const clang::Expr* initializer : edges.initializers) {
      // Guards against cycles through initializers, which the set of walked functions does not
      // cover.
      if (walkedInitializers_.insert(initializer).second) {
        pending_.push_back(&graph_.edgesOf(initializer));
      }
    }
  }

  CallGraph& graph_;
  const bool stopAtUnresolved_;
  std::vector<const WalkEdges*> pending_;
  std::unordered_set<const clang::Expr*> walkedInitializers_;
};

CalleeSets searchCallees(CallGraph& graph, const clang::FunctionDecl* function, bool stopAtUnresolved) {
  CalleeSearch search(graph, stopAtUnresolved);
  search.run(function);
  // The run records the root's definition like any callee; a root passed as its definition is
  // removed here, even if it calls itself.
  search.callees.walkedFunctions.erase(function);
  // The explicit move is needed because a member of a local variable would otherwise be copied.
  return std::move(search.callees);
}

}  // namespace

CalleeSets collectCallees(const clang::FunctionDecl* function) {
  return searchCallees(astState<CallGraph>(function->getASTContext()), function, false);
}

int callsFunctionMatching(const clang::FunctionDecl* function, const std::vector<std::regex>& patterns) {
  CallGraph& graph = astState<CallGraph>(function->getASTContext());
  const CalleeSets callees = searchCallees(graph, function, true);
  // Comes before matching, since the set of callees is incomplete once the search has stopped
  // early.
  if (!callees.unresolvedFunctions.empty()) {
    return kUndecidedCall;
  }
  // One hit by any pattern decides. With no patterns, or no callees besides the root, the result
  // is kNoMatchingCall.
  for (const clang::FunctionDecl* walked : callees.walkedFunctions) {
    const std::string& name = graph.qualifiedName(walked);
    for (const std::regex& pattern : patterns) {
      if (std::regex_search(name, pattern)) {
        return kMatchingCall;
      }
    }
  }
  return kNoMatchingCall;
}

}  // namespace fnatlas
