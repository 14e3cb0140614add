/*
 * Watches macro expansions during preprocessing and records the namespaces, functions and classes
 * that registration macros announce. MacroExpands looks the macro's name up in a handler table,
 * and the handler picks the set in the records and passes it to recordRegistration or
 * recordDynamicNamespace. Both work on the expanded tokens of the first macro argument. Malformed
 * registrations end in reportMacroParsingError, which does not return.
 */
#include "fnatlas/tags/RegistrationMacroPPCallbacks.h"

#include <clang/Lex/MacroArgs.h>
#include <clang/Lex/Preprocessor.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include "fnatlas/base/ReportError.h"
#include "fnatlas/records/PackageScope.h"
#include "fnatlas/records/Records.h"
#include "fnatlas/tags/detail/NoExceptionsIntoClang.h"

namespace fnatlas {
namespace {

using MacroHandler = void (*)(RegistrationMacroPPCallbacks& callbacks, const clang::Token& macroName,
                              clang::SourceRange range, const clang::MacroArgs* arguments);

// A further macro is supported by adding an entry here. The lambdas capture nothing, so they
// convert to plain function pointers, and std::less<> lets MacroExpands search with Clang's string
// reference without building a std::string.
const std::map<std::string, MacroHandler, std::less<>>& macroHandlers() {
  static const std::map<std::string, MacroHandler, std::less<>> handlers{
      {"KORVEN_NAMESPACE_FUNCTION_REG",
       [](RegistrationMacroPPCallbacks& callbacks, const clang::Token& macroName, clang::SourceRange range,
          const clang::MacroArgs* arguments) {
         callbacks.recordRegistration(callbacks.records().namespaceFunctions, macroName, range, arguments);
       }},
      {"KORVEN_NAMESPACE_WITH_DYNAMIC_CONTENT",
       [](RegistrationMacroPPCallbacks& callbacks, const clang::Token&, clang::SourceRange,
          const clang::MacroArgs* arguments) {
         callbacks.recordDynamicNamespace(callbacks.records().dynamicNamespaces, arguments);
       }},
      {"KORVEN_CLS_REG",
       [](RegistrationMacroPPCallbacks& callbacks, const clang::Token& macroName, clang::SourceRange range,
          const clang::MacroArgs* arguments) {
         callbacks.recordRegistration(callbacks.records().classRegistrations, macroName, range, arguments);
       }},
  };
  return handlers;
}

/// The tokens of the first macro argument after macro expansion; none for a macro without arguments.
std::vector<clang::Token> firstArgumentTokens(const clang::MacroArgs* arguments, clang::Preprocessor& preprocessor) {
  // An object-like macro has no argument object at all, hence the null test.
  if (arguments == nullptr || arguments->getNumMacroArguments() == 0) {
    return {};
  }
  // Pre-expansion caches its result in the arguments, which the expansion of the macro then reuses.
  const std::vector<clang::Token>& expanded =
      const_cast<clang::MacroArgs*>(arguments)->getPreExpArgument(0, preprocessor);
  std::vector<clang::Token> tokens;
  for (const clang::Token& token : expanded) {
    // Clang closes a pre-expanded argument with an eof token, which is not part of the text.
    if (token.is(clang::tok::eof)) {
      break;
    }
    tokens.push_back(token);
  }
  return tokens;
}

void eraseCharacters(std::string& text, char character) { std::erase(text, character); }

}  // namespace

RegistrationMacroPPCallbacks::RegistrationMacroPPCallbacks(clang::Preprocessor& preprocessor, Records& records,
                                                           const Options& /*options*/)
    : preprocessor_(preprocessor), records_(records) {}

void RegistrationMacroPPCallbacks::MacroExpands(const clang::Token& macroName, const clang::MacroDefinition&,
                                                clang::SourceRange range, const clang::MacroArgs* arguments) {
  const clang::IdentifierInfo* identifier = macroName.getIdentifierInfo();
  // Only tokens with an identifier can be looked up by name.
  if (identifier == nullptr) {
    return;
  }
  const auto handler = macroHandlers().find(identifier->getName());
  if (handler == macroHandlers().end()) {
    return;
  }
  detail::runWithoutExceptions("RegistrationMacroPPCallbacks", [&] {
    handler->second(*this, macroName, range, arguments);
    // Reached only when the handler has returned, so a registration rejected as malformed does not
    // set the flag. It applies to all three macros alike.
    records_.moduleData.initPerYORBByDefault = true;
  });
}

void RegistrationMacroPPCallbacks::recordRegistration(std::set<KRegInfo>& target, const clang::Token& macroName,
                                                      clang::SourceRange range, const clang::MacroArgs* arguments) {
  // Starts with one empty piece so that back() is valid for the first token. Spellings are joined
  // without the white space between them: the tokens of "a.b", feature = x become the pieces
  // "a.b", still quoted, and feature=x.
  std::vector<std::string> pieces(1);
  for (const clang::Token& token : firstArgumentTokens(arguments, preprocessor_)) {
    if (token.is(clang::tok::comma)) {
      pieces.emplace_back();
    } else {
      pieces.back() += preprocessor_.getSpelling(token);
    }
  }
  // Dropping empty pieces makes doubled or trailing commas harmless. The first piece that remains
  // is the name, and an argument with nothing but commas is reported as empty.
  std::erase_if(pieces, [](const std::string& piece) { return piece.empty(); });
  if (pieces.empty()) {
    reportMacroParsingError(macroName, range, "Macro must not be empty");
  }
  std::string name = pieces.front();
  eraseCharacters(name, '\\');
  eraseCharacters(name, '"');
  PackageScope scope = PackageScope::NotProvided;
  std::string feature;
  for (auto piece = pieces.begin() + 1; piece != pieces.end(); ++piece) {
    // Splits at the first equals sign, so feature=a=b yields the key feature and the value a=b.
    // Quotes are stripped from the name only, not from values. When a key is repeated, the last
    // one wins.
    const std::size_t equals = piece->find('=');
    if (equals == std::string::npos) {
      reportMacroParsingError(
          macroName, range,
          "Bad macro argument syntax. Should be 'key=value' (no quotes). \n\tProblematic argument: " + *piece);
    }
    const std::string key = piece->substr(0, equals);
    const std::string value = piece->substr(equals + 1);
    if (key == "scope") {
      // parsePackageScope signals an unknown scope by exception; it is translated here so that the
      // error carries the macro's location.
      try {
        scope = parsePackageScope(value);
      } catch (const std::invalid_argument&) {
        reportMacroParsingError(macroName, range, "Invalid Package Scope: " + value);
      }
    } else if (key == "feature") {
      feature = value;
    } else {
      reportMacroParsingError(macroName, range, "Provided an unrecognized macro argument: " + key);
    }
  }
  target.insert(KRegInfo(std::move(name), scope, std::move(feature)));
}

void RegistrationMacroPPCallbacks::recordDynamicNamespace(std::set<std::string>& target,
                                                          const clang::MacroArgs* arguments) {
  std::string text;
  for (const clang::Token& token : firstArgumentTokens(arguments, preprocessor_)) {
    // Other tokens, such as commas and identifiers, are skipped and the literals are run together:
    // "a." followed by "b" is recorded as a.b once the quotes are erased.
    if (clang::tok::isLiteral(token.getKind())) {
      text += preprocessor_.getSpelling(token);
    }
  }
  eraseCharacters(text, '\\');
  eraseCharacters(text, '"');
  target.insert(std::move(text));
}

void RegistrationMacroPPCallbacks::reportMacroParsingError(const clang::Token& macroName, clang::SourceRange range,
                                                           const std::string& message) const {
  // The location is the start of the whole expansion, so the error points at the use of the macro
  // and not at the argument concerned.
  reportError(MACRO_PARSING_ERROR, clang::tok::getTokenName(macroName.getKind()), message,
              qv_libtooling::SourceLocation(range.getBegin(), preprocessor_.getSourceManager()));
}

void installRegistrationMacroHooks(clang::Preprocessor& preprocessor, Records& records, const Options& options) {
  // The preprocessor takes ownership of the callbacks, which keep references to it and to
  // `records`; the records must therefore stay alive as long as preprocessing runs.
  preprocessor.addPPCallbacks(std::make_unique<RegistrationMacroPPCallbacks>(preprocessor, records, options));
}

}  // namespace fnatlas
