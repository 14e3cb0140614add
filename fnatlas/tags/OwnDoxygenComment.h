#pragma once

namespace clang {
class Decl;
class RawComment;
namespace comments {
class FullComment;
}  // namespace comments
}  // namespace clang

namespace fnatlas {

/// The doxygen comment attached to the declaration itself; null when it has none. Parsed once per declaration, the
/// result kept with the AST: ask only once the comments of the declaration are all read (after parsing).
///
/// The parse reports nothing: Clang reported the comment's diagnostics (and their fix-its) when it parsed the
/// comment first, and a repeated fix-it would be applied once per parse.
const clang::comments::FullComment* getOwnDoxygenComment(const clang::Decl& declaration);

/// The unparsed comment attached to the declaration itself; null when it has none. Cheaper than parsing it.
const clang::RawComment* getOwnRawComment(const clang::Decl& declaration);

/// `comment`, the declaration's own raw comment, parsed (once) as getOwnDoxygenComment does.
const clang::comments::FullComment* parseOwnDoxygenComment(const clang::Decl& declaration,
                                                           const clang::RawComment& comment);

}  // namespace fnatlas
