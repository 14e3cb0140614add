#pragma once

#include <clang/Lex/PPCallbacks.h>

#include <set>
#include <string>

#include "fnatlas/records/KRegInfo.h"

namespace clang {
class Preprocessor;
}  // namespace clang

namespace fnatlas {

struct Options;
struct Records;

/// Records every use of the registration macros KORVEN_NAMESPACE_FUNCTION_REG, KORVEN_CLS_REG and
/// KORVEN_NAMESPACE_WITH_DYNAMIC_CONTENT in the scan's records; the preprocessor owns it.
class RegistrationMacroPPCallbacks : public clang::PPCallbacks {
 public:
  /// The options are not consulted by the recorder; the parameter keeps the set-up steps uniform.
  RegistrationMacroPPCallbacks(clang::Preprocessor& preprocessor, Records& records, const Options& options);

  void MacroExpands(const clang::Token& macroName, const clang::MacroDefinition& definition, clang::SourceRange range,
                    const clang::MacroArgs* arguments) override;

  /// Adds the registration "name[, key=value...]" of the first macro argument to `target` (the first use of a
  /// name is kept); a malformed argument is fatal error MACRO_PARSING_ERROR.
  void recordRegistration(std::set<KRegInfo>& target, const clang::Token& macroName, clang::SourceRange range,
                          const clang::MacroArgs* arguments);
  /// Adds the text of the literals of the first macro argument, without backslashes and quotes, to `target`.
  void recordDynamicNamespace(std::set<std::string>& target, const clang::MacroArgs* arguments);

  Records& records() { return records_; }

 private:
  [[noreturn]] void reportMacroParsingError(const clang::Token& macroName, clang::SourceRange range,
                                            const std::string& message) const;

  clang::Preprocessor& preprocessor_;
  Records& records_;
};

/// Chains a RegistrationMacroPPCallbacks in front of the preprocessor's callbacks.
void installRegistrationMacroHooks(clang::Preprocessor& preprocessor, Records& records, const Options& options);

}  // namespace fnatlas
