#pragma once

#include <clang/ASTMatchers/ASTMatchFinder.h>

namespace fnatlas {

struct Options;
struct Records;

/// Turns each function declaration tagged qvOzkIndexingFunction (bound as "function") into one indexing
/// function per tag, completed by the indexing check table and filed under the named class in the scan's records.
class OzkIndexingFunctionMatchCallback : public clang::ast_matchers::MatchFinder::MatchCallback {
 public:
  OzkIndexingFunctionMatchCallback(Records& records, const Options& options);

  void run(const clang::ast_matchers::MatchFinder::MatchResult& result) override;

 private:
  void recordIndexingFunctions(const clang::FunctionDecl& function, const clang::ASTContext& context);

  Records& records_;
  const Options& options_;
};

}  // namespace fnatlas
