#pragma once

#include <string>

#include "fnatlas/tags/TagLookup.h"

namespace fnatlas::detail {

/// The one occurrence of a tag that may appear at most once with exactly one argument and no free text, checked
/// with `validator`; null when the tag is absent. Wrong uses are fatal (see getTagEntries).
const DoxygenTagEntry* readOptionalTag(const clang::Decl& declaration, const ParsedDoxygenComment& tags,
                                       const std::string& tag, ValidateBase&& validator);

}  // namespace fnatlas::detail
