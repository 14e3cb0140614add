/*
 * Parses a fixture source into a clang unit and looks up declarations in it by qualified name. The
 * constructor parses with every known tag declared, registers the tags with the unit's context and
 * then silences its diagnostics. Each lookup afterwards walks the unit again through findNamed()
 * and collectDecls(). Lookups for a single declaration record a test failure and return null when
 * nothing is found, so a caller must still expect null.
 */
#include "fnatlas/testing/ParsedSource.h"

#include <clang/AST/ASTContext.h>
#include <clang/AST/DeclCXX.h>
#include <clang/AST/DeclTemplate.h>
#include <clang/ASTMatchers/ASTMatchers.h>
#include <clang/Frontend/ASTUnit.h>
#include <clang/Tooling/Tooling.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "fnatlas/base/DoxygenTagTable.h"

namespace fnatlas::testing {
namespace {

std::vector<std::string> scanArguments() {
  // The resource folder is named explicitly because clang's own headers are normally located
  // relative to the compiler binary, and here the parser runs inside a test program.
  std::vector<std::string> args{"-std=c++20", "-w", "-resource-dir=" FNATLAS_CLANG_RESOURCE_DIR};
  for (const DoxygenTagInfo& tag : doxygenTagTable()) {
    args.push_back("-fcomment-block-commands=" + tag.name);
  }
  return args;
}

// Declarations in source order, descending into namespaces, linkage blocks and class definitions.
void collectDecls(const clang::DeclContext& context, std::vector<const clang::Decl*>& out) {
  for (const clang::Decl* decl : context.decls()) {
    out.push_back(decl);
    // Function bodies and the patterns of class templates are not entered, so local variables and
    // members of such a pattern cannot be looked up.
    if (llvm::isa<clang::NamespaceDecl, clang::LinkageSpecDecl>(decl)) {
      collectDecls(*llvm::cast<clang::DeclContext>(decl), out);
    } else if (const auto* record = llvm::dyn_cast<clang::CXXRecordDecl>(decl);
               record != nullptr && record->isThisDeclarationADefinition()) {
      collectDecls(*record, out);
    }
  }
}

template <class T>
std::vector<const T*> findNamed(const clang::ASTUnit& unit, std::string_view qualifiedName) {
  std::vector<const clang::Decl*> decls;
  collectDecls(*unit.getASTContext().getTranslationUnitDecl(), decls);
  std::vector<const T*> found;
  for (const clang::Decl* decl : decls) {
    // A template is not itself a function or class declaration, so the cast to T below would miss
    // it without this step.
    if (const auto* templateDecl = llvm::dyn_cast<clang::TemplateDecl>(decl)) {
      decl = templateDecl->getTemplatedDecl();
    }
    const auto* named = llvm::dyn_cast<T>(decl);
    if (named != nullptr && named->getQualifiedNameAsString() == qualifiedName) {
      found.push_back(named);
    }
  }
  return found;
}

}  // namespace

ParsedSource::ParsedSource(const std::string& code, InMemoryHeaders headers) : headers_(std::move(headers)) {
  // Passes headers_ and not the parameter, which has been moved from. headers_ is declared before
  // unit_, so it is also destroyed after it.
  unit_ = clang::tooling::buildASTFromCodeWithArgs(code, scanArguments(), "input.cc", "clang-tool",
                                                   std::make_shared<clang::PCHContainerOperations>(),
                                                   clang::tooling::getClangStripDependencyFileAdjuster(), headers_);
  // Without a unit every member function would dereference null, so the process ends here. A
  // source with compile errors still has a tree, and below it only fails the test.
  if (unit_ == nullptr) {
    ADD_FAILURE() << "the fixture source does not parse";
    std::abort();
  }
  if (unit_->getDiagnostics().hasErrorOccurred()) {
    ADD_FAILURE() << "the fixture source does not compile";
  }
  registerDoxygenTags(context());
  // The unit's printer has finished its source file; diagnostics that code under test emits later are dropped.
  unit_->getDiagnostics().setClient(new clang::IgnoringDiagConsumer, /*ShouldOwnClient=*/true);
}

// Defined here because the header only declares ASTUnit, and unique_ptr needs the complete type to
// delete it.
ParsedSource::~ParsedSource() = default;

clang::ASTContext& ParsedSource::context() const { return unit_->getASTContext(); }

clang::Sema& ParsedSource::sema() const { return unit_->getSema(); }

std::vector<const clang::FunctionDecl*> ParsedSource::functions(std::string_view qualifiedName) const {
  return findNamed<clang::FunctionDecl>(*unit_, qualifiedName);
}

const clang::FunctionDecl* ParsedSource::function(std::string_view qualifiedName) const {
  const auto found = functions(qualifiedName);
  if (found.empty()) {
    ADD_FAILURE() << "no function " << qualifiedName;
    return nullptr;
  }
  return found.front();
}

const clang::CXXRecordDecl* ParsedSource::record(std::string_view qualifiedName) const {
  // Forward declarations carry the same name, so they are skipped until the definition turns up.
  for (const clang::CXXRecordDecl* record : findNamed<clang::CXXRecordDecl>(*unit_, qualifiedName)) {
    if (record->isThisDeclarationADefinition()) {
      return record;
    }
  }
  ADD_FAILURE() << "no class " << qualifiedName;
  return nullptr;
}

const clang::VarDecl* ParsedSource::variable(std::string_view qualifiedName) const {
  const auto found = findNamed<clang::VarDecl>(*unit_, qualifiedName);
  if (found.empty()) {
    ADD_FAILURE() << "no variable " << qualifiedName;
    return nullptr;
  }
  return found.front();
}

const clang::comments::FullComment* ParsedSource::comment(std::string_view functionName) const {
  const clang::FunctionDecl* decl = function(functionName);
  // Reads the comment of the first declaration only; one written on a later redeclaration is not
  // found.
  return decl == nullptr ? nullptr : context().getLocalCommentForDeclUncached(decl);
}

void ParsedSource::run(const clang::ast_matchers::DeclarationMatcher& matcher,
                       clang::ast_matchers::MatchFinder::MatchCallback& callback) const {
  clang::ast_matchers::MatchFinder finder;
  finder.addMatcher(matcher, &callback);
  finder.matchAST(context());
}

const ParsedSource& parsedOnce(const char* code) {
  // Keyed by address, not by content: equal texts at two addresses are parsed twice, and a buffer
  // refilled with other text would get the old parse. Callers should pass string literals.
  static std::map<const char*, std::unique_ptr<ParsedSource>> parsed;
  std::unique_ptr<ParsedSource>& entry = parsed[code];
  if (entry == nullptr) {
    entry = std::make_unique<ParsedSource>(code);
  }
  return *entry;
}

}  // namespace fnatlas::testing
