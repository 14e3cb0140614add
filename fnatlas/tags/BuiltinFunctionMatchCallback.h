#pragma once

#include <clang/ASTMatchers/ASTMatchFinder.h>

#include <string>
#include <unordered_set>
#include <vector>

namespace fnatlas {

struct Options;
struct Records;

/// Turns each function declaration tagged qvBuiltinFunction (bound as "function") into a BuiltinInfo per tag,
/// a dominant type per dominant class and a variant per template-argument combination, each variant completed
/// by the per-variant check table, and files the builtins in the scan's records.
class BuiltinFunctionMatchCallback : public clang::ast_matchers::MatchFinder::MatchCallback {
 public:
  /// `defaultOnlyTagNames`: the tags that only the default four-argument implementation may carry.
  BuiltinFunctionMatchCallback(Records& records, const Options& options,
                               std::unordered_set<std::string> defaultOnlyTagNames);

  void run(const clang::ast_matchers::MatchFinder::MatchResult& result) override;

 private:
  void recordBuiltins(const clang::FunctionDecl& function, clang::ASTContext& context);

  Records& records_;
  const Options& options_;
  std::unordered_set<std::string> defaultOnlyTagNames_;
};

/// The ten dominant classes that "numerics" (or "numeric") in qvDominantClass stands for, in order.
const std::vector<std::string>& numericDominantClasses();

}  // namespace fnatlas
