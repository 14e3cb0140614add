#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <clang/ASTMatchers/ASTMatchFinder.h>

namespace clang {
class ASTContext;
class ASTUnit;
class CXXRecordDecl;
class FunctionDecl;
class Sema;
class VarDecl;
namespace comments {
class FullComment;
}  // namespace comments
}  // namespace clang

namespace fnatlas::testing {

/// Declarations a builtin source needs: the array type of the default four-argument signature.
inline constexpr const char* kBuiltinPrelude = "class kqArray;\n";

/// In-memory headers as (path, contents) pairs; the source includes them by path.
using InMemoryHeaders = std::vector<std::pair<std::string, std::string>>;

/// A C++20 source ("input.cc", with optional in-memory headers) parsed the way a scan parses it: every known tag
/// declared as a comment block command and registered with the unit's comment traits. Lookups take qualified names.
class ParsedSource {
 public:
  explicit ParsedSource(const std::string& code, InMemoryHeaders headers = {});
  ~ParsedSource();

  clang::ASTContext& context() const;
  /// The semantic analysis that parsed the unit, kept for instantiating templates afterwards.
  clang::Sema& sema() const;

  /// Every function (for a template, its templated declaration) of that qualified name, in source order.
  std::vector<const clang::FunctionDecl*> functions(std::string_view qualifiedName) const;
  /// The first function of that qualified name; fails the test when there is none.
  const clang::FunctionDecl* function(std::string_view qualifiedName) const;
  /// The definition of the class (or class template pattern) of that qualified name; fails the test when there is none.
  const clang::CXXRecordDecl* record(std::string_view qualifiedName) const;
  /// The variable of that qualified name; fails the test when there is none.
  const clang::VarDecl* variable(std::string_view qualifiedName) const;

  /// The doxygen comment attached to the function itself.
  const clang::comments::FullComment* comment(std::string_view functionName) const;

  /// Runs one callback on every declaration that the matcher finds.
  void run(const clang::ast_matchers::DeclarationMatcher& matcher,
           clang::ast_matchers::MatchFinder::MatchCallback& callback) const;

 private:
  // Clang keeps pointers into the header texts, so the source keeps its own copy for the unit's lifetime.
  InMemoryHeaders headers_;
  std::unique_ptr<clang::ASTUnit> unit_;
};

/// The parse of `code`, made on the first request and shared by every later request with the same text pointer.
const ParsedSource& parsedOnce(const char* code);

}  // namespace fnatlas::testing
