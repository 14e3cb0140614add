#pragma once

#include <string>

namespace clang {
class ASTContext;
namespace comments {
class FullComment;
}  // namespace comments
}  // namespace clang

namespace fnatlas {

/// Suggests adding "<marker><tag> <value>" to a doxygen comment: a remark diagnostic with a fix-it.
///
/// The text continues the comment the way its second line starts; one text is suggested at most once per
/// insertion point in a process. Does nothing when the comment has no valid range.
void suggestDoxygenContent(const std::string& tagName, const std::string& value,
                           const clang::comments::FullComment& comment, clang::ASTContext& context);

/// Test hook: forgets the texts suggested so far in this process.
void resetSuggestedDoxygenContentForTesting();

}  // namespace fnatlas
