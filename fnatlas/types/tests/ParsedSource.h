#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace clang {
class ASTContext;
class ASTUnit;
class CXXRecordDecl;
class FunctionDecl;
class VarDecl;
}  // namespace clang

namespace fnatlas::testing {

/// In-memory files besides the main source, as (path, contents) pairs; the main source includes them by path.
using InMemoryFiles = std::vector<std::pair<std::string, std::string>>;

/// One in-memory C++20 source ("input.cc") parsed with Clang, and lookups of its declarations by qualified name.
class ParsedSource {
 public:
  explicit ParsedSource(const std::string& code, const InMemoryFiles& headers = {});
  ~ParsedSource();

  clang::ASTContext& context() const;
  /// Every function (for a template, its templated declaration) of that qualified name, in source order.
  std::vector<const clang::FunctionDecl*> functions(std::string_view qualifiedName) const;
  /// The first function of that qualified name; fails the test when there is none.
  const clang::FunctionDecl* function(std::string_view qualifiedName) const;
  /// The definition of the class (or class template pattern) of that qualified name; fails the test when there is none.
  const clang::CXXRecordDecl* record(std::string_view qualifiedName) const;
  /// The variable of that qualified name; fails the test when there is none.
  const clang::VarDecl* variable(std::string_view qualifiedName) const;

 private:
  std::unique_ptr<clang::ASTUnit> unit_;
};

/// The parse of `code`, made on the first request and shared by every later request with the same text pointer.
const ParsedSource& parsedOnce(const char* code);

}  // namespace fnatlas::testing
