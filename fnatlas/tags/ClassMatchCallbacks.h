#pragma once

#include <clang/ASTMatchers/ASTMatchFinder.h>

namespace clang {
class CompilerInstance;
}  // namespace clang

namespace fnatlas {

struct Options;
struct Records;

/// Registers each class whose own comment carries qvClassName (bound as "class") as an object variant.
class ClassMatchCallback : public clang::ast_matchers::MatchFinder::MatchCallback {
 public:
  /// Registration reads no option; the options are taken like those of every scan callback.
  ClassMatchCallback(Records& records, const Options& options);

  void run(const clang::ast_matchers::MatchFinder::MatchResult& result) override;

 private:
  Records* records_;
};

/// Registers the class named by each `using` alias whose comment carries qvClassName (bound as "class"); a class
/// template specialization that the alias names is first instantiated by the compiler given to useCompiler.
class ClassNameMatchCallback : public clang::ast_matchers::MatchFinder::MatchCallback {
 public:
  /// Registration reads no option; the options are taken like those of every scan callback.
  ClassNameMatchCallback(Records& records, const Options& options);

  /// The compiler of the translation unit about to be scanned; its semantic analysis instantiates specializations.
  void useCompiler(clang::CompilerInstance& compiler) { compiler_ = &compiler; }

  void run(const clang::ast_matchers::MatchFinder::MatchResult& result) override;

 private:
  Records* records_;
  clang::CompilerInstance* compiler_ = nullptr;
};

}  // namespace fnatlas
