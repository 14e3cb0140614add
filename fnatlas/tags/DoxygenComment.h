#pragma once

#include <string>
#include <vector>

#include "fnatlas/tags/ParsedTag.h"

namespace clang {
class SourceManager;
namespace comments {
class CommandTraits;
class FullComment;
}  // namespace comments
}  // namespace clang

namespace fnatlas {

/// Reads a declaration's doxygen comment into its block commands (quoted arguments joined, quotes removed) and
/// its description; a null comment gives an empty map.
///
/// An inline command that is neither registered nor ordinary doxygen markup is fatal error UNRECOGNIZED_TAG.
ParsedDoxygenComment parseDoxygenComment(const clang::comments::FullComment* comment,
                                         const clang::SourceManager& sourceManager,
                                         const clang::comments::CommandTraits& traits);

/// Reads the comment's commands as Clang split them and appends the unknown inline commands to `unknown`
/// (only name and location filled), in document order.
ParsedDoxygenComment collectDoxygenTags(const clang::comments::FullComment* comment,
                                        const clang::SourceManager& sourceManager,
                                        const clang::comments::CommandTraits& traits,
                                        std::vector<DoxygenTagEntry>& unknown);

/// The address of the page that lists the supported doxygen tags.
const std::string& tagListUrl();

}  // namespace fnatlas
