#pragma once

#include "qvsearch_path_utilities/qvsearch_path_utilities_export.h"

#include <string>
#include <vector>

#include "qvflstoragevfs/AbsoluteIRI.h"

/// Search-path helpers of the product for virtual-file-system identifiers.
namespace CalderWyn::PathManagement {

/// Removes every repeat of an identifier from `iris` in place, keeping each first occurrence where it was; returns
/// the removed repeats in their order. Costs O(n log n).
QVSEARCH_PATH_UTILITIES_EXPORT std::vector<foundation::storage::vfs::AbsoluteIRI> RemoveDuplicateIris(
    std::vector<foundation::storage::vfs::AbsoluteIRI>& iris);

/// The identifier's text.
QVSEARCH_PATH_UTILITIES_EXPORT std::u16string GetStringFromIRI(const foundation::storage::vfs::AbsoluteIRI& iri);

/// The identifier of `text`: an absolute local path becomes a "file" identifier, a text with a scheme is taken as
/// it is; anything else throws std::invalid_argument.
QVSEARCH_PATH_UTILITIES_EXPORT foundation::storage::vfs::AbsoluteIRI GetIRIFromString(const std::u16string& text);

}  // namespace CalderWyn::PathManagement
