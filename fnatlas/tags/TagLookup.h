#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "fnatlas/tags/ParsedTag.h"
#include "fnatlas/tags/ValidateBase.h"

namespace clang {
class Decl;
}  // namespace clang

namespace fnatlas {

/// Inclusive bounds on a count; kUnbounded as maximum means no upper bound.
struct CountRange {
  std::uint32_t min;
  std::uint32_t max;
};

/// The maximum of a CountRange without upper bound.
inline constexpr std::uint32_t kUnbounded = 4294967295U;

/// A check of the free text of a tag occurrence; an empty function checks nothing.
using TagTextCheck = std::function<bool(const std::string&)>;

/// The occurrences of `tag` in the declaration's comment, after checking how often it occurs, how many arguments
/// each occurrence has, its free text and every argument.
///
/// Any violation is fatal error WRONG_TAG_USAGE: occurrence counts are reported at the declaration, everything
/// else at the occurrence. An absent tag with minimum 0 gives the empty range without calling the validator.
ParsedTagRange getTagEntries(const clang::Decl& declaration, const ParsedDoxygenComment& comment,
                             const std::string& tag, CountRange occurrences, CountRange argumentCounts,
                             const TagTextCheck& textCheck, ValidateBase& validator);

/// getTagEntries with a validator made for this one lookup.
inline ParsedTagRange getTagEntries(const clang::Decl& declaration, const ParsedDoxygenComment& comment,
                                    const std::string& tag, CountRange occurrences, CountRange argumentCounts,
                                    const TagTextCheck& textCheck, ValidateBase&& validator) {
  return getTagEntries(declaration, comment, tag, occurrences, argumentCounts, textCheck, validator);
}

}  // namespace fnatlas
