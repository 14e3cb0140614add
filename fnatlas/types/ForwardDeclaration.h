#pragma once

#include <optional>
#include <string>

namespace clang {
class FunctionDecl;
}  // namespace clang

namespace fnatlas {

/// True when the function is visible outside its library: default visibility, not in an anonymous namespace,
/// not static.
bool isExportedDecl(const clang::FunctionDecl* function);

/// The declaration of an implementation function that the generated sources write to import it from the module's
/// library, for example "namespace a { DLL_IMPORT_SYM int f(double) noexcept;}"; empty when the function cannot be
/// declared at namespace scope (a member function, a local function). No line break is written.
std::optional<std::string> writeForwardDeclaration(const clang::FunctionDecl* function);

/// Removes one pair of matching single or double quotes around a text of at least two characters.
void stripQuotes(std::string& text);

/// True when the text is empty; the check of a tag that must carry no free text.
bool isEmptyText(const std::string& text);

}  // namespace fnatlas
