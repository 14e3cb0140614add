/*
 * Detects function templates that share the qualified name of an implementation and could accept
 * as many explicit template arguments, and reports them as a fatal ambiguity. The check looks the
 * identifier up in the blocks of the enclosing namespace, filters each find through asCandidate,
 * sorts the survivors by source position and prints them after the implementation. With no
 * survivor it returns without output.
 */
#include "fnatlas/types/DecltypeAmbiguity.h"

#include <algorithm>
#include <ostream>
#include <set>
#include <sstream>

#include <clang/AST/ASTContext.h>
#include <clang/AST/Decl.h>
#include <clang/AST/DeclTemplate.h>
#include <clang/Basic/SourceManager.h>

#include "fnatlas/base/ReportError.h"
#include "fnatlas/records/JoinStrings.h"
#include "fnatlas/types/detail/DeclaredFunctionType.h"
#include "qv_libtooling/QualifiedNames.h"
#include "qv_libtooling/SourceLocation.h"

namespace fnatlas {
namespace {

std::string qualifiedNameOf(const clang::FunctionDecl& function) {
  return qv_libtooling::getFullyQualifiedFuncName(function, {});
}

// A function that is not a template gives 0, which leaves only templates that need no explicit
// argument as candidates, such as one declared with template <class T = int>.
unsigned templateParameterCount(const clang::FunctionDecl& function) {
  const clang::FunctionTemplateDecl* functionTemplate = function.getDescribedFunctionTemplate();
  return functionTemplate == nullptr ? 0 : functionTemplate->getTemplateParameters()->size();
}

// Steps out of classes and linkage blocks; the loop ends at the latest at the translation unit,
// the root of every context chain.
const clang::DeclContext& innermostNamespace(const clang::FunctionDecl& function) {
  const clang::DeclContext* context = function.getDeclContext();
  while (!context->isNamespace() && !context->isTranslationUnit()) {
    context = context->getParent();
  }
  return *context;
}

// The function a found declaration stands for, when it is a function template that could take the same number
// of explicit template arguments as the implementation's template.
const clang::FunctionDecl* asCandidate(const clang::NamedDecl* found, const clang::FunctionDecl& implementation,
                                       unsigned parameterCount, const std::string& qualifiedName) {
  const clang::FunctionDecl* function = nullptr;
  if (const auto* functionTemplate = llvm::dyn_cast<clang::FunctionTemplateDecl>(found)) {
    function = functionTemplate->getTemplatedDecl();
  } else {
    // Any other kind of declaration with this name, such as a variable, becomes null and is
    // rejected below.
    function = llvm::dyn_cast<clang::FunctionDecl>(found);
  }
  if (function == nullptr) {
    return nullptr;
  }
  const clang::FunctionTemplateDecl* functionTemplate = function->getDescribedFunctionTemplate();
  // Comparing canonical declarations keeps redeclarations of the implementation from counting as
  // its rivals.
  if (functionTemplate == nullptr || function->getCanonicalDecl() == implementation.getCanonicalDecl()) {
    return nullptr;
  }
  const clang::TemplateParameterList& parameters = *functionTemplate->getTemplateParameters();
  // The count must lie between the required and the total number of parameters. For a count of 2,
  // template <class A, class B, class C = int> passes with 2 and 3, while template <class A> fails
  // because 1 < 2. The name comparison drops finds from another scope, such as a free function
  // sharing a method's identifier.
  if (parameters.getMinRequiredArguments() > parameterCount || parameters.size() < parameterCount ||
      qualifiedNameOf(*function) != qualifiedName) {
    return nullptr;
  }
  return function;
}

std::vector<const clang::FunctionDecl*> findCandidates(const clang::FunctionDecl& implementation,
                                                       const std::string& qualifiedName) {
  std::vector<const clang::FunctionDecl*> candidates;
  const clang::IdentifierInfo* identifier = implementation.getIdentifier();
  // Operators, constructors and conversion functions have no plain identifier to look up, so they
  // get no candidates.
  if (identifier == nullptr) {
    return candidates;
  }
  const unsigned parameterCount = templateParameterCount(implementation);
  llvm::SmallVector<clang::DeclContext*, 4> blocks;
  // A namespace may be reopened many times; this gathers its blocks, starting from the primary
  // one. The const_cast is needed because collectAllContexts is not a const member.
  const_cast<clang::DeclContext&>(innermostNamespace(implementation)).getPrimaryContext()->collectAllContexts(blocks);
  std::set<const clang::FunctionDecl*> seen;
  for (clang::DeclContext* block : blocks) {
    for (const clang::NamedDecl* found : block->lookup(clang::DeclarationName(identifier))) {
      const clang::FunctionDecl* candidate = asCandidate(found, implementation, parameterCount, qualifiedName);
      // Several blocks or redeclarations can yield the same template; its canonical declaration
      // admits it once.
      if (candidate != nullptr && seen.insert(candidate->getCanonicalDecl()).second) {
        candidates.push_back(candidate);
      }
    }
  }
  return candidates;
}

}  // namespace

// The template arguments appear only in the message; the decision rests on the implementation's
// own parameter count.
void checkDecltypeUnambiguous(const clang::FunctionDecl* implementation,
                              const std::vector<std::string>& templateArguments, const std::string& messagePrefix) {
  const std::string qualifiedName = qualifiedNameOf(*implementation);
  std::vector<const clang::FunctionDecl*> candidates = findCandidates(*implementation, qualifiedName);
  if (candidates.empty()) {
    return;
  }
  const clang::ASTContext& context = implementation->getASTContext();
  const clang::SourceManager& sourceManager = context.getSourceManager();
  // Source order makes the listing independent of the order in which lookup returned the
  // candidates.
  std::sort(candidates.begin(), candidates.end(),
            [&sourceManager](const clang::FunctionDecl* a, const clang::FunctionDecl* b) {
              return sourceManager.isBeforeInTranslationUnit(a->getLocation(), b->getLocation());
            });

  std::ostringstream message;
  // For a function ns::f with arguments double and int, the second line begins "requires
  // decltype(&ns::f<double,int>) to not be ambiguous."
  message << messagePrefix << "\n"
          << "requires decltype(&" << qualifiedName << "<" << joinStrings(templateArguments, ",")
          << ">) to not be ambiguous.\nBut it could be any of these:\n";
  printCandidate(message, implementation, context, context.getPrintingPolicy()) << "\n";
  for (const clang::FunctionDecl* candidate : candidates) {
    printCandidate(message, candidate, context, context.getPrintingPolicy()) << "\n";
  }
  reportError(AMBIGUOUS_TEMPLATE_FUNCTION, "", message.str(),
              qv_libtooling::SourceLocation(implementation->getLocation(), sourceManager));
}

// After the location and tab, a template f in ns with parameters T and N reads "int
// ns::f<T,N>(T,double)". The angle brackets appear only for templates, the parentheses even
// without parameters.
std::ostream& printCandidate(std::ostream& out, const clang::FunctionDecl* function, const clang::ASTContext& context,
                             const clang::PrintingPolicy& policy) {
  out << qv_libtooling::SourceLocation(function->getLocation(), context.getSourceManager()) << ":\t"
      << detail::getDeclaredFunctionType(*function)->getReturnType().getAsString(policy) << " "
      << qualifiedNameOf(*function);
  if (const clang::FunctionTemplateDecl* functionTemplate = function->getDescribedFunctionTemplate()) {
    out << "<";
    const char* separator = "";
    for (const clang::NamedDecl* parameter : *functionTemplate->getTemplateParameters()) {
      // An unnamed template parameter prints as nothing but keeps its comma, so the count stays
      // readable.
      out << separator << parameter->getNameAsString();
      separator = ",";
    }
    out << ">";
  }
  out << "(";
  const char* separator = "";
  for (const clang::ParmVarDecl* parameter : function->parameters()) {
    // The original type is the one before decay, so a parameter written as an array prints as an
    // array, not as a pointer.
    out << separator << parameter->getOriginalType().getAsString(policy);
    separator = ",";
  }
  return out << ")";
}

}  // namespace fnatlas
