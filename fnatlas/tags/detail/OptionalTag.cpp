/*
 * Hands the lookup and the checks to getTagEntries, then reduces the returned range to one
 * pointer.
 */
#include "fnatlas/tags/detail/OptionalTag.h"

#include "fnatlas/types/ForwardDeclaration.h"

namespace fnatlas::detail {

const DoxygenTagEntry* readOptionalTag(const clang::Decl& declaration, const ParsedDoxygenComment& tags,
                                       const std::string& tag, ValidateBase&& validator) {
  const ParsedTagRange entries = getTagEntries(declaration, tags, tag, {0, 1}, {1, 1}, isEmptyText, validator);
  // Points at the entry itself, not at the local range.
  return entries.first == entries.second ? nullptr : &entries.first->second;
}

}  // namespace fnatlas::detail
