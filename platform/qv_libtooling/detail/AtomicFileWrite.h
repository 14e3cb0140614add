#pragma once

#include <string>
#include <string_view>

namespace qv_libtooling::detail {

/// Writes `text` to a temporary file next to `path` and renames it into place; false when that fails.
bool writeFileAtomically(const std::string& path, std::string_view text);

}  // namespace qv_libtooling::detail
