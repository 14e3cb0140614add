#pragma once

#include <clang/ASTMatchers/ASTMatchFinder.h>

#include <string>

#include "fnatlas/tags/ParsedTag.h"

namespace fnatlas {

struct Records;

/// Records the module's initialize function (tag qvModuleInitialize, bound as "function"): its initialisation
/// mode, the module tags on it, export and signature checks, then BuiltinModuleData::setInitialize.
class ModuleInitializeMatchCallback : public clang::ast_matchers::MatchFinder::MatchCallback {
 public:
  explicit ModuleInitializeMatchCallback(Records& records) : records_(&records) {}
  void run(const clang::ast_matchers::MatchFinder::MatchResult& result) override;

 private:
  Records* records_;
};

/// Records the module's terminate function (tag qvModuleTerminate, bound as "function").
class ModuleTerminateMatchCallback : public clang::ast_matchers::MatchFinder::MatchCallback {
 public:
  explicit ModuleTerminateMatchCallback(Records& records) : records_(&records) {}
  void run(const clang::ast_matchers::MatchFinder::MatchResult& result) override;

 private:
  Records* records_;
};

/// Records a dispatcher extension (tag qvDispatcherExtension, bound as "function") under its key.
class DispatcherExtensionMatchCallback : public clang::ast_matchers::MatchFinder::MatchCallback {
 public:
  explicit DispatcherExtensionMatchCallback(Records& records) : records_(&records) {}
  void run(const clang::ast_matchers::MatchFinder::MatchResult& result) override;

 private:
  Records* records_;
};

/// The qvDispatcherExtensionPrecedence value; empty when the tag is absent or has no argument.
std::string getDispatcherExtensionPrecedence(const clang::FunctionDecl& function, const ParsedDoxygenComment& tags);

/// True exactly when qvDispatcherExtensionCanBeMethod is present with the value "true".
bool getDispatcherExtensionCanBeMethod(const clang::FunctionDecl& function, const ParsedDoxygenComment& tags);

/// True when the function returns void and takes no parameters.
bool isVoidNoArgSignature(const clang::FunctionDecl& function);

}  // namespace fnatlas
